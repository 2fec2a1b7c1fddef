/*
 * Turns two buttons into a yes or a no and leaves the meaning to answer, which each concrete class
 * supplies. Vof compares it with the statement, while Autorisation goes on to the next activity in
 * either case.
 */
#include "activities/questions/true_or_false.h"

#include "activities/lesson/activities_manager.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void TwoButtonActivity::describe(Type<TwoButtonActivity>& type) {
  type.base<Activity>()
      .field("falseButton", &TwoButtonActivity::falseButton)
      .field("trueButton", &TwoButtonActivity::trueButton)
      .operation("OnClickTrue", &TwoButtonActivity::OnClickTrue)
      .operation("OnClickFalse", &TwoButtonActivity::OnClickFalse);
}

void TwoButtonActivity::Init() {
  Activity::Init();
  show_illustration();
}

// Both buttons must be set, as they are used without a test.
void TwoButtonActivity::Populate() {
  falseButton->clicked.set(*this, [this] { OnClickFalse(); });
  trueButton->clicked.set(*this, [this] { OnClickTrue(); });
  Activity::Populate();
}

void Vof::describe(Type<Vof>& type) { type.base<TwoButtonActivity>(); }

void Vof::answer(bool yes) {
  if (const Option statement = option_at(0))
    statement->isCorrect == yes ? OnCorrectValidation() : OnWrongValidation();
}

void Vof::OnCorrectValidation() {
  Activity::OnCorrectValidation();
  log::info("on correct answer!");
}

void Vof::OnWrongValidation() {
  Activity::OnWrongValidation();
  log::info("on wrong answer!");
}

void Autorisation::describe(Type<Autorisation>& type) { type.base<TwoButtonActivity>(); }

void Autorisation::answer(bool yes) {
  // Both validations are overridden to call move_on, so a refusal is not handled as a mistake.
  yes ? OnCorrectValidation() : OnWrongValidation();
  authorisationGranted = yes;
}

void Autorisation::move_on() {
  OnFinished();
  activitiesManager->OnClickNextButton();
}

}  // namespace rilobix
