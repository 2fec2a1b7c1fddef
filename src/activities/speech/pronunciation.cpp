/*
 * Adds a count of failures to the word practice and uses it to decide when to repeat a word and
 * when to leave it. Wrong answers raise the count, while a right answer, a reset or a move to
 * another word clears it.
 */
#include "activities/speech/pronunciation.h"

#include <utility>

#include "core/helpers/children.h"
#include "core/speech/spoken_answer.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

// AdjustConfidenceLevel is accepted with its number and does nothing.
void Prononciation::describe(Type<Prononciation>& type) {
  type.base<WordPractice>()
      .field("wrongAnswerBeforeSkipThreshold", &Prononciation::wrongAnswerBeforeSkipThreshold)
      .operation("AdjustConfidenceLevel", [](Prononciation&, int) {});
}

void Prononciation::ResetActivity() {
  WordPractice::ResetActivity();
  wrongAnswerCountbeforeSkip = 0;
}

// A word that has just been failed is said once more, and only a second press leaves it.
void Prononciation::OnClickNextButton() {
  // The count is read and cleared in one step, so the second press finds 0 and goes on.
  const int failures = std::exchange(wrongAnswerCountbeforeSkip, 0);
  // With a threshold of 3, one or two failures bring the word back. None or three do not, and
  // neither does any number once no options are left.
  const bool insists = has_options_left() && failures > 0 && failures < wrongAnswerBeforeSkipThreshold;
  if (!insists) return WordPractice::OnClickNextButton();
  leave_word();
  say_again_soon();
}

void Prononciation::OnClickPreviousButton() {
  wrongAnswerCountbeforeSkip = 0;
  WordPractice::OnClickPreviousButton();
}

void Prononciation::OnCorrectValidation() {
  wrongAnswerCountbeforeSkip = 0;
  Activity::OnCorrectValidation();
}

void Prononciation::OnWrongValidation() {
  // At the threshold the count is left as it is: OnClickNextButton then sees that it is no longer
  // below the limit and moves on without insisting. The base reaction to a wrong answer is skipped
  // this time.
  if (++wrongAnswerCountbeforeSkip >= wrongAnswerBeforeSkipThreshold)
    return after(0.1, [this] { OnClickNextButton(); });
  Activity::OnWrongValidation();
  say_again_soon();
}

void Prononciation::onClickMicro() {
  log::info("onClickMicro");
  // The play buttons stay hidden from here until StopRecording.
  show_play_buttons(false);
  WordPractice::onClickMicro();
}

void Prononciation::OnClickStopMicro() {
  log::info("OnClickStopMicro");
  WordPractice::OnClickStopMicro();
}

void Prononciation::StopRecording() {
  show_play_buttons(true);
  WordPractice::StopRecording();
}

void Prononciation::onActivityResult(const std::string& alternatives) {
  for (const std::string& heard : heard_alternatives(alternatives)) log::info("ASR2: {}", heard);
  WordPractice::onActivityResult(alternatives);
}

void Prononciation::show_play_buttons(bool shown) {
  Extensions::SetActive(playAudioButton, shown);
  Extensions::SetActive(playRecordingButton, shown);
}

void PrononciationOld::describe(Type<PrononciationOld>& type) { type.base<WordPractice>(); }

void PrononciationOld::OnWrongValidation() {
  Activity::OnWrongValidation();
  say_again_soon();
}

}  // namespace rilobix
