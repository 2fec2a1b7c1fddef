/*
 * Turns a click on a smiley into a vote in the player's module record and moves the lesson on.
 * clickSmiley() fills in the missing player and module, reads the clicked control from the UI
 * selection, climbs to the question object and hands the vote to count(). That object's name is
 * the key of the record, so renaming it starts a new one.
 */
#include "lesson_scene/older/self_evaluation.h"

#include "core/learner/player.h"
#include "core/lesson/lesson_driver.h"
#include "core/lesson/scene_name.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

void Auto_Eval::describe(Type<Auto_Eval>& type) {
  type.field("lessonsButtons", &Auto_Eval::lessonsButtons)
      .field("badFeedBack", &Auto_Eval::badFeedBack)
      .field("nomModule", &Auto_Eval::nomModule)
      .field("questionFeedBack", &Auto_Eval::questionFeedBack)
      .field("user", &Auto_Eval::user)
      .operation("clickSmiley", &Auto_Eval::clickSmiley)
      .operation("Begin", &Auto_Eval::Begin);
}

void Auto_Eval::Begin() {
  if (badFeedBack == 0) return;
  for (const Ref<Object>& button : lessonsButtons) button->set_active(true);
}

std::string Auto_Eval::repondre() const {
  const auto clicked = ui_events().selected();
  const std::string answer = clicked ? clicked->name() : "";
  log::info("{} {}", answer, badFeedBack);
  return answer;
}

void Auto_Eval::clickSmiley() {
  if (!user) user = Player::self();
  if (nomModule.empty()) nomModule = SceneName::active().module;
  const std::string answer = repondre();
  parent = ui_events().selected();
  // The third step up gives the question. If the hierarchy ends sooner, parent becomes empty, no
  // vote is counted, and the lesson still moves on.
  for (int level = 0; level < 3 && parent; ++level) parent = parent->parent();
  if (parent) {
    log::info("Name: {}", parent->name());
    if (answer == "GoodButton" || answer == "BadButton") count(answer == "GoodButton");
  }
  if (const auto stepper = LessonDriver::stepper()) stepper->next_step();
}

void Auto_Eval::count(bool good) {
  const auto module = user ? user->find_module(nomModule) : nullptr;
  if (!module) return;
  auto record = module->feedBack.find(parent->name());
  // The description is stored with the first vote for a question; later votes change only the
  // counters.
  if (!record) {
    const std::string description = questionFeedBack ? questionFeedBack->text() : LessonDriver::step_name();
    record = std::make_shared<FeedBack>(0, 0, description);
    module->feedBack.set(parent->name(), record);
  }
  int& votes = good ? record->goodFeedBack : record->badFeedBack;
  // Stays at the largest int instead of overflowing.
  votes = saturating_add(votes, 1);
}

}  // namespace rilobix
