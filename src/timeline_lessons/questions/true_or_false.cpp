/*
 * Asks one true-or-false question each time the object is enabled. ResetData hides the buttons and
 * schedules Begin for when the timeline's duration has passed, and Begin starts the attempt and
 * shows them. buttonClick judges the answer, hides the buttons again, gives feedback in picture,
 * text and sound, records the result and shows the way on. Results are stored under lessonPart,
 * which on_create must set first.
 */
#include "timeline_lessons/questions/true_or_false.h"

#include "core/helpers/children.h"
#include "core/languages/language_choice.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/stepper/advisor.h"

namespace rilobix {

namespace {

constexpr Pacing kPacing{.waits_for_silence = true, .between = 0.4};
constexpr double kFastAnswerSeconds = 7;
constexpr double kSlowAnswerSeconds = 10;

}  // namespace

void AudioByLanguageVouF::describe(Type<AudioByLanguageVouF>& type) {
  using Self = AudioByLanguageVouF;
  type.field("language", &Self::language)
      .field("goodRep", &Self::goodRep)
      .field("badRep", &Self::badRep)
      .field("CorrectAudio", &Self::CorrectAudio)
      .field("correctAudiosList", &Self::correctAudiosList);
}

void VoF_Script::describe(Type<VoF_Script>& type) {
  using Self = VoF_Script;
  type.base<TimelineExercise>()
      .field("dubsByLanguage", &Self::dubsByLanguage)
      .field("wrongButton", &Self::wrongButton)
      .field("trueButton", &Self::trueButton)
      .field("reponse", &Self::reponse)
      .field("next", &Self::next)
      .field("goodRepAudio", &Self::goodRepAudio)
      .field("badRepAudio", &Self::badRepAudio)
      .field("CorrectRep", &Self::CorrectRep)
      .field("timeline", &Self::timeline)
      .field("FeedbackText", &Self::FeedbackText)
      .field("goodFeedback", &Self::goodFeedback)
      .field("wrongFeedback", &Self::wrongFeedback)
      .field("Feedback", &Self::Feedback)
      .field("Good", &Self::Good)
      .field("Bad", &Self::Bad)
      .operation("Begin", &Self::Begin)
      .operation("buttonClick", &Self::buttonClick)
      .operation("ShowBtn", &Self::ShowBtn)
      .operation("HideBtn", &Self::HideBtn);
}

void VoF_Script::on_create() {
  // The object needs a parent. The name is read once, so renaming the parent later has no effect
  // here.
  lessonPart = object().parent()->name();
  clear_answers(learner(), lessonPart);
  create_counters();
}

void VoF_Script::ResetData() {
  HideBtn();
  hide_feedback();
  // A Begin still pending from an earlier reset would otherwise show the buttons too soon.
  cancel_calls();
  // The wait is the full duration, wherever the timeline stands at that moment. Since Begin starts
  // the attempt, listening to the statement comes before it.
  call_after(timeline->duration(), [this] { Begin(); });
}

void VoF_Script::Begin() {
  start_attempt();
  hide_feedback();
  set_shown(next, false);
  ShowBtn();
}

void VoF_Script::show_buttons(bool shown) const {
  Extensions::SetActive(trueButton, shown);
  Extensions::SetActive(wrongButton, shown);
}

void VoF_Script::hide_feedback() const {
  if (FeedbackText) FeedbackText->set_text("");
  Extensions::SetActive(Feedback, false);
}

void VoF_Script::buttonClick() {
  // Comparing two booleans covers both buttons. If the statement is false, pressing wrongButton
  // gives false == false, so the answer is right, while trueButton gives true == false, so it is
  // wrong.
  const bool right = (ui_events().selected() == &trueButton->object()) == reponse;
  HideBtn();
  Extensions::SetActive(Feedback, true);
  if (Feedback) Feedback->sprite = right ? Good : Bad;
  if (FeedbackText) FeedbackText->set_text(right ? goodFeedback : wrongFeedback);
  timeline->set_time(timeline->duration());
  comment(right);
  // record dereferences the learner, so it is skipped when there is none. Feedback, saving and the
  // next object don't depend on it.
  if (learner()) record(right);
  start_blink(stepper_next_button());
  SaveSystem::SavePlayer();
  set_shown(next, true);
}

void VoF_Script::comment(bool right) {
  const auto set = record_for_language(
      dubsByLanguage, {.goodRep = goodRepAudio, .badRep = badRepAudio, .CorrectAudio = CorrectRep});
  if (right) return say(set.goodRep);
  // badRep is said at once only when no correction follows. Otherwise it opens the sequence below,
  // and saying it here too would repeat it.
  say(set.CorrectAudio ? nullptr : set.badRep);
  if (set.CorrectAudio) say_in_turn({set.badRep, set.CorrectAudio}, kPacing);
  if (!set.correctAudiosList.empty()) say_in_turn(set.correctAudiosList, kPacing);
}

void VoF_Script::record(bool right) {
  Player& player = *learner();
  const SceneName scene = SceneName::active();
  count_answer(right);
  // Old answers go before the new one is recorded, so just the latest remains under this id.
  clear_answers(learner(), lessonPart);
  record_answer(right, lessonPart);
  // The pair holds right and wrong: a right answer gives {true, false}, a wrong one {false, true}.
  player.SauverValeurScoreEval(player, scene.module, scene.lesson, lessonPart, {right, !right});
  right ? Proposition::calculeTempsReponseCorrect(date1, player, *this, kFastAnswerSeconds)
        : Proposition::calculeTempsReponseFaux(date1, kSlowAnswerSeconds);
}

}  // namespace rilobix
