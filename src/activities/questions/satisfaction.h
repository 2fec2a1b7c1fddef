#pragma once

#include "activities/activity.h"

namespace rilobix {

// Asks with four smileys how the learner liked the lesson. Any of them moves on, and none is recorded.
class Feedback : public Activity {
 public:
  static void describe(Type<Feedback>& type);

  void Populate() override;
  void Validate() override;

  void OnVeryHappyAnswer() { Validate(); }
  void OnSatisfiedAnswer() { Validate(); }
  void OnUnsatisfiedAnswer() { Validate(); }
  void OnVeryUnhappyAnswer() { Validate(); }

  // When unset they are found by a part of their names, so "Satisfied" must come before "Unsatisfied".
  Ref<Button> veryHappyButton, satisfiedButton, unsatisfiedButton, veryUnhappyButton;

 private:
  void wire(Ref<Button>& button, std::string_view key, void (Feedback::*handler)());
};

}  // namespace rilobix
