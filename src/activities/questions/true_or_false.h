#pragma once

#include "activities/activity.h"
#include "core/lesson/scorable.h"

namespace rilobix {

// A question that is answered with one of two buttons.
class TwoButtonActivity : public Activity {
 public:
  static void describe(Type<TwoButtonActivity>& type);

  void Init() override;
  void Populate() override;
  void OnClickTrue() { answer(true); }
  void OnClickFalse() { answer(false); }

  Ref<Button> falseButton;
  Ref<Button> trueButton;

 private:
  virtual void answer(bool yes) = 0;
};

// True or false. The statement is true when the first option is correct.
class Vof : public TwoButtonActivity, public Scorable {
 public:
  static void describe(Type<Vof>& type);

  void OnCorrectValidation() override;
  void OnWrongValidation() override;

 private:
  void answer(bool yes) override;
};

// Asks for consent. Either answer moves on, and none is recorded.
class Autorisation : public TwoButtonActivity {
 public:
  static void describe(Type<Autorisation>& type);

  void OnCorrectValidation() override { move_on(); }
  void OnWrongValidation() override { move_on(); }

  bool authorisationGranted = false;

 private:
  void answer(bool yes) override;
  void move_on();
};

}  // namespace rilobix
