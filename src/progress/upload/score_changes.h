#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/records/score_records.h"
#include "core/save/upload_journal.h"
#include "progress/upload/server.h"
#include "progress/upload/uploaded_profile.h"

namespace rilobix {

// What a score tree owes the server next, by position in the tree: a module, a lesson, an activity with the
// user id of its lesson's reply, or the end of a lesson whose activities the server has all accepted, which
// sends nothing and puts the lesson in the last sent tree.
struct ScoreStep {
  enum class Kind { module, lesson, activity, lesson_sent };
  Kind kind = Kind::module;
  std::size_t module = 0;
  std::size_t lesson = 0;
  std::size_t activity = 0;
  std::string user_id;
  auto operator<=>(const ScoreStep&) const = default;
};

// What the refusals of one run hold back: a refused module the rest of the tree, a refused lesson the rest of
// its module, a refused activity the rest of its lesson. By the nodes' names.
struct ScoresHeldBack {
  bool all = false;
  std::set<std::string> modules;
  std::set<std::pair<std::string, std::string>> lessons;
  bool any() const { return all || !modules.empty() || !lessons.empty(); }
};

// The plan: the first node in order that is new or differs from the last sent tree (exactly, in the figures
// that the server holds), that the journal's marks still owing (`UploadJournal::owing`) do not hold, and that
// nothing holds back. A lesson's activities are looked at only when the lesson differs; they need the user
// id that the lesson's mark keeps, and go before the lesson joins the last sent tree.
std::optional<ScoreStep> next_score_step(const std::vector<moduleElement>& tree,
                                         const std::vector<moduleElement>& sent,
                                         const std::vector<UploadJournal::Mark>& owing,
                                         const ScoresHeldBack& held);
void hold_back(const std::vector<moduleElement>& tree, const ScoreStep& step, ScoresHeldBack& held);
// "M1", "M1_L2" and "M1_L2_P1" for the modules and lessons that are as the last sent tree has them, and for
// the activities of the others that are.
std::vector<std::string> unchanged_scores(const std::vector<moduleElement>& tree,
                                          const std::vector<moduleElement>& sent);

// Sends what the plan says the tree owes, one request a step, and marks each node that the server accepts in
// the profile's journal before the next request, which puts it in the last sent tree; the run ends when a
// mark cannot be written. The last sent tree and the marks are taken again from the profile after each step.
// True when nothing was held back; throws when the run is over.
TaskOf<bool> send_score_changes(server::Run run, std::shared_ptr<UploadedProfile> profile,
                                std::vector<moduleElement> tree);

}  // namespace rilobix
