/*
 * Gives the exercises their voice and writes their answers to the learner's two stores. An attempt
 * starts with start_attempt; each answer then goes through count_answer into the counters in
 * Player::eval and through record_answer into the progress tree. Both are keyed by question, and
 * the tree also by the module and lesson of the scene that is active at the time of the call.
 */
#include "timeline_lessons/kit/exercise.h"

#include "core/lesson/scene_name.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

void clear_answers(const Ref<Player>& learner, std::string_view question) {
  const SceneName scene = SceneName::active();
  if (learner) learner->ResetReponse(*learner, scene.module, scene.lesson, question);
}

void TimelineExercise::describe(Type<TimelineExercise>& type) {
  type.field("user", &TimelineExercise::user)
      .field("lessonPart", &TimelineExercise::lessonPart)
      .field("audioSrc", &TimelineExercise::audioSrc)
      .operation("ResetData", &TimelineExercise::ResetData);
}

Ref<AudioSource> TimelineExercise::voice() const {
  // Inactive objects are searched too, so a source on a switched-off parent is found.
  return audioSrc ? audioSrc : object().in_parents<AudioSource>(Inactive::include);
}

void TimelineExercise::say(const Clip& clip) const {
  if (const auto source = voice()) source->play(clip);
}

void TimelineExercise::say_in_turn(Clips clips, Pacing pacing) {
  // The source is looked up once, here; a later change of audioSrc does not reach a sequence that
  // is already running.
  start_routine(playSequentially(voice(), std::move(clips), pacing));
}

void TimelineExercise::start_attempt() {
  date1 = app_clock().now();
  log::info("date1 : {}", date1.format("dd/MM/yyyy HH:mm:ss"));
  create_counters();
}

void TimelineExercise::create_counters() const {
  if (!learner()) return;
  // For "Lx-QCMx" the keys are "Lx-QCMx_c" for right answers and "Lx-QCMx_w" for wrong ones.
  // try_emplace leaves existing counts as they are, so start_attempt can run before
  // file_last_attempt without losing the counts to be filed.
  for (const char* ending : {"_c", "_w"}) learner()->eval.try_emplace(lessonPart + ending, 0);
}

void TimelineExercise::file_last_attempt() const {
  const SceneName scene = SceneName::active();
  if (const auto player = learner())
    player->SaveAndResetScoreEval(*player, scene.module, scene.lesson, lessonPart, -1);
}

void TimelineExercise::count_answer(bool right) const {
  // A key that is not there yet starts from 0, so the first answer makes it 1.
  if (const auto player = learner()) ++player->eval[lessonPart + (right ? "_c" : "_w")];
}

void TimelineExercise::record_answer(bool right, const std::string& question) const {
  const SceneName scene = SceneName::active();
  if (const auto player = learner()) player->reponse(right, *player, scene.module, scene.lesson, question);
}

std::shared_ptr<Eval> TimelineExercise::question_record() const {
  const SceneName scene = SceneName::active();
  return learner() ? learner()->find_eval(scene.module, scene.lesson, lessonPart) : nullptr;
}

Ref<Object> TimelineExercise::stepper_next_button() {
  const auto stepper = NextScript::self();
  return stepper ? stepper->nextButton : nullptr;
}

Ref<Object> TimelineExercise::stepper_next_icon() {
  const auto stepper = NextScript::self();
  return stepper ? stepper->next_icon() : nullptr;
}

void TimelineExercise::start_blink(Ref<Object> button, BlinkPattern pattern) {
  start_routine(LessonDriver::blink_button(std::move(button), pattern));
}

}  // namespace rilobix
