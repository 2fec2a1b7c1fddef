/*
 * Finds progress records by id, each level through the one above it, so a missing module or lesson
 * gives null further down. It also builds the profile to save from the live player.
 */
#include "core/records/user_data.h"

#include "core/learner/player.h"

namespace rilobix {

std::shared_ptr<Module> Profile::find_module(std::string_view module_id) const {
  // The first match wins, and the list must not hold null entries.
  const auto found =
      std::ranges::find_if(modules, [&](const auto& each) { return each->nomModule == module_id; });
  return found == modules.end() ? nullptr : *found;
}

std::shared_ptr<Lesson> Profile::find_lesson(std::string_view module_id, std::string_view lesson_id) const {
  const auto found = find_module(module_id);
  return found ? found->find_lesson(lesson_id) : nullptr;
}

std::shared_ptr<Eval> Profile::find_eval(std::string_view module_id, std::string_view lesson_id,
                                         std::string_view question_id) const {
  const auto found = find_lesson(module_id, lesson_id);
  return found ? found->find_eval(question_id) : nullptr;
}

// The player's collector must be set, since it is dereferenced here. The four flags replace
// whatever the player's own list holds.
UserData::UserData(const Player& player) : Profile(player), OpenRecords(*player.collector) {
  qcms_lecon1 = {false, false, false, false};
}

}  // namespace rilobix
