#pragma once

#include <vector>

#include "engine/base/state.h"
#include "progress/recorders/android_utils.h"
#include "progress/scores/score_tree.h"

namespace rilobix {

// What the statistics and the recorders keep for one run of the app, beside their components. The uploads
// keep theirs apart.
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
};

ProgressState& progress_state();

}  // namespace rilobix
