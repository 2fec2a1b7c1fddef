/*
 * Plays one question after another and ends with a recap of the lessons to go back to. Each
 * question, answer and recap is a routine held in flow_, and starting one stops the one before, so
 * that two never run side by side. With n questions, currentOptionIndex runs from 0 to n - 1 while
 * asking and is n + 1 once the recap has been shown, which is how the next and previous buttons
 * tell the stages apart.
 */
#include "activities/questions/self_assessment.h"

#include <fmt/core.h>

#include <algorithm>

#include "activities/lesson/activities_manager.h"
#include "core/helpers/children.h"
#include "core/helpers/clip_sequence.h"
#include "core/helpers/text_cleaning.h"
#include "core/lesson/scene_name.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

void Assessment::describe(Type<Assessment>& type) {
  type.base<Activity>()
      .field("yesButton", &Assessment::yesButton)
      .field("noButton", &Assessment::noButton)
      .field("goBackButtonsContainer", &Assessment::goBackButtonsContainer);
}

void Assessment::ResetActivity() {
  Activity::ResetActivity();
  Populate();
}

void Assessment::Populate() {
  if (!goBackButtonsContainer) return;
  for (int index = 0; index < option_count(); ++index) {
    const Ref<Object> button = child_from_template(*goBackButtonsContainer, index);
    button->set_name(fmt::format("L{}", index + 1));
    // Lesson buttons start hidden and appear only for an answer of no or in the recap. Option 0
    // gets the name "L1" and the label "1".
    button->set_active(false);
    button->in_children<Label>(Inactive::include)->set_text(std::to_string(index + 1));
    button->in_children<Button>(Inactive::include)->clicked.set(*this, [this, button] {
      OnClickGoBackButton(*button);
    });
  }
  Activity::Populate();
}

// Without the base start, which would hide the subtitles that the questions are written in.
void Assessment::Init() {
  if (!populated) Populate();
  show_container(true);
  currentOptionIndex = 0;
  AskQuestion(0);
  yesButton->clicked.set(*this, [this] { OnPositiveAnswer(); });
  noButton->clicked.set(*this, [this] { OnNegativeAnswer(); });
}

void Assessment::go_on_with(Routine routine) {
  flow_.stop();
  flow_ = start_routine(std::move(routine));
}

Routine Assessment::ask(int index) {
  show_answer_panel(false);
  const Option question = option_at(index);
  if (!question) co_return;
  AddSubs(question->text);
  if (!voice()) co_return;
  co_await real_seconds(0.01);
  currentOptionIndex = index;
  PlayAudio(question->clip, true);
  // A question answered with no on an earlier pass shows its lesson button again.
  if (question->isCorrect) show_lesson_button(index, true);
  if (question->clip) co_await real_seconds(question->clip->length());
  // Whatever has taken over the voice meanwhile still has the floor.
  const Ref<AudioSource> source = voice();
  // A question without a clip gets its answer panel at once, since there is nothing to wait for.
  if (!question->clip || !source || source->clip() == question->clip) show_answer_panel(true);
}

Routine Assessment::take_answer(bool yes) {
  if (const Option question = option_at(currentOptionIndex)) {
    show_lesson_button(currentOptionIndex, !yes);
    // The mark is the reverse of the answer: yes clears it and hides the lesson button, no sets it
    // and shows the button.
    question->isCorrect = !yes;
    show_answer_panel(false);
    co_await real_seconds(0.5);
  }
  // This must stay the last step: what it starts takes the place of this very routine in flow_.
  OnClickNextButton();
}

void Assessment::OnClickNextButton() {
  const int next = currentOptionIndex + 1;
  // With three questions, next is 1 or 2 after the first two, 3 after the last, which brings the
  // recap, and 5 after the recap, which leaves the activity.
  if (next < option_count()) return AskQuestion(next);
  if (next == option_count()) return go_on_with(recap());
  OnRecap(false);
  activitiesManager->OnClickNextButton();
}

void Assessment::OnClickPreviousButton() {
  if (currentOptionIndex <= 0) return activitiesManager->OnClickPreviousButton();
  // After the recap of three questions the index is 4, and min(4, 3) - 1 leads back to question 2,
  // the last one.
  AskQuestion(std::min(currentOptionIndex, option_count()) - 1);
}

Routine Assessment::recap() {
  co_await Extensions::PlayAudiosSequentially(voice(), feedback_clips(), 0.5);
  OnRecap(true);
  // The index moves on only when the clips have ended, so a press on next during the recap starts
  // it over.
  currentOptionIndex = option_count() + 1;
}

void Assessment::OnRecap(bool shown) {
  Extensions::ApplyOnChildren(goBackButtonsContainer, [shown](Object& button) { button.set_active(shown); });
  show_answer_panel(!shown);
}

// The answer panel has to be the first child of the container.
void Assessment::show_answer_panel(bool shown) { activityContainer->child(0).set_active(shown); }

void Assessment::show_lesson_button(int index, bool shown) {
  if (goBackButtonsContainer && index < goBackButtonsContainer->child_count())
    goBackButtonsContainer->child(index).set_active(shown);
}

void Assessment::OnClickGoBackButton(Object& button) {
  // The lesson number is read back from the label that Populate wrote, so that label must keep the
  // digits of its lesson.
  const std::string number = Extensions::GetDigitsOnly(button.in_children<Label>(Inactive::include)->text());
  activitiesManager->LoadScene(SceneName::active().module + "_L" + number);
}

}  // namespace rilobix
