#pragma once

#include "activities/activity.h"

namespace rilobix {

// Asks, lesson by lesson, whether the learner feels sure, and offers the way back. Option i is the question
// on lesson i + 1, and its isCorrect marks a last answer of no. Nothing is scored.
class Assessment : public Activity {
 public:
  static void describe(Type<Assessment>& type);

  void ResetActivity() override;
  void OnClickNextButton() override;
  void OnClickPreviousButton() override;
  void Init() override;
  void Populate() override;

  void AskQuestion(int index) { go_on_with(ask(index)); }
  void OnPositiveAnswer() { go_on_with(take_answer(true)); }
  void OnNegativeAnswer() { go_on_with(take_answer(false)); }
  // Shows all the lesson buttons in place of the answer panel, or the other way round.
  void OnRecap(bool shown);
  void OnClickGoBackButton(Object& button);

  Ref<Button> yesButton;
  Ref<Button> noButton;
  Ref<Object> goBackButtonsContainer;  // its first child is the template

 private:
  // Whatever was being said or waited for gives way.
  void go_on_with(Routine routine);
  Routine ask(int index);
  Routine take_answer(bool yes);
  Routine recap();
  void show_answer_panel(bool shown);
  void show_lesson_button(int index, bool shown);

  Running flow_;
};

}  // namespace rilobix
