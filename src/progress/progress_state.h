#pragma once

#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/state.h"
#include "engine/scene/waiting_list.h"
#include "progress/recorders/android_utils.h"
#include "progress/scores/score_tree.h"

namespace rilobix {

// What the statistics, the recorders and the uploads keep for one run of the app, beside their components.
struct ProgressState {
  static constexpr const char* kSubsystem = "progress";

  // What to do once the device answers the permission request under way.
  struct PendingRequest {
    AndroidUtils::Action onAllowCallback;
    AndroidUtils::Action onDenyCallback;
    AndroidUtils::Action onDenyAndNeverAskAgainCallback;
  };
  PendingRequest permission_request;

  // The lessons of each module, counted at the first use.
  std::vector<ScoreTree::LessonCount> lesson_counts;

  // The uploads' (progress/upload). The writes that they hand to the save files' threads are finished as the
  // core's state goes, after this one.
  struct Uploads {
    // Each profile's turn to talk to the server (profile_turn.h).
    struct Turns {
      // Of one profile: the tickets in the order they came, the first holding the turn, and those who wait
      // for it in the same order.
      struct Queue {
        std::deque<int> tickets;
        WaitingList waiting;
      };
      std::map<std::string, Queue> queues;
      // The profiles whose runs start no request any more.
      std::set<std::string> closed;
      int last_ticket = 0;
    };
    // What the quit waits for (data_uploader.h).
    struct QuitWait {
      bool upload_finished = false;
      bool waited_longest = false;
      // The wall time at which the app quits whatever the uploads have done. The run before the quit starts
      // no request after it, so that the one under way is the last that the quit waits for.
      std::shared_ptr<double> gives_up_at = std::make_shared<double>(std::numeric_limits<double>::infinity());
      // The other runs start none once a quit is asked.
      std::shared_ptr<double> others_end_at =
          std::make_shared<double>(std::numeric_limits<double>::infinity());
      // A quit waits for the replies on their way, and what they accepted to be written down, until then.
      std::optional<double> replies_awaited_until;
      bool waiting_for_replies = false;
    };

    // The runs, each from its trigger to its end.
    int runs_under_way = 0;
    // The requests on their way (server::OnItsWay).
    int requests_on_their_way = 0;
    Turns turns;
    // Those told in this run that the marks of their profile cannot be written.
    std::set<std::string> told_unmarkable;
    QuitWait quit_wait;
  };
  Uploads uploads;
};

ProgressState& progress_state();

}  // namespace rilobix
