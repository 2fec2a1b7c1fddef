/*
 * Wires four answer buttons that all lead to Validate, which moves the lesson on. Buttons that are
 * not set are looked up by name under the activity's container when the activity is populated.
 */
#include "activities/questions/satisfaction.h"

#include "activities/lesson/activities_manager.h"
#include "core/helpers/children.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void Feedback::describe(Type<Feedback>& type) {
  type.base<Activity>()
      .field("veryHappyButton", &Feedback::veryHappyButton)
      .field("satisfiedButton", &Feedback::satisfiedButton)
      .field("unsatisfiedButton", &Feedback::unsatisfiedButton)
      .field("veryUnhappyButton", &Feedback::veryUnhappyButton);
}

void Feedback::Populate() {
  wire(veryHappyButton, "veryhappy", &Feedback::OnVeryHappyAnswer);
  wire(veryUnhappyButton, "veryunhappy", &Feedback::OnVeryUnhappyAnswer);
  wire(satisfiedButton, "satisfied", &Feedback::OnSatisfiedAnswer);
  wire(unsatisfiedButton, "unsatisfied", &Feedback::OnUnsatisfiedAnswer);
  Activity::Populate();
}

// The button is taken by reference, so one that is found is stored in its field and the search is
// not repeated next time. A button that cannot be found is passed over, and the others still work.
void Feedback::wire(Ref<Button>& button, std::string_view key, void (Feedback::*handler)()) {
  if (!button) {
    const auto has_key = [key](Object& child) { return text::contains_ignoring_case(child.name(), key); };
    if (const auto named = Extensions::FindChildByCondition(activityContainer, has_key, true))
      button = named->in_children<Button>(Inactive::include);
  }
  if (button) button->clicked.set(*this, [this, handler] { (this->*handler)(); });
}

void Feedback::Validate() {
  // This needs activitiesManager to be set, as it is used without a test.
  activitiesManager->OnClickNextButton();
  Activity::Validate();
}

}  // namespace rilobix
