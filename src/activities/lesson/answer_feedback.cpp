/*
 * Plays the reaction to an answer: the border blinks in the colour of the verdict beside a sound
 * or a voice, and the canvas takes no input meanwhile. Once that is over, praise or correct counts
 * the answer and goes on. The tasks of a reaction are recorded in feedback_, so that drop_feedback
 * can stop them together and give the input back. Blinking images are kept apart in winks_, each
 * with the state to restore.
 */
#include <algorithm>

#include "activities/lesson/activities_manager.h"
#include "core/helpers/blink.h"
#include "core/helpers/children.h"
#include "core/helpers/clip_sequence.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "lesson_scene/media/audio_player.h"

namespace rilobix {
namespace {

// Shown 0.3 s after the answer, and hidden again 0.3 s later.
constexpr BlinkPattern kBorderBlink{.lead = 0.3,
                                    .switches = 2,
                                    .period = 0.3,
                                    .starts_shown = true,
                                    .ends_shown = false,
                                    .wait = real_seconds};

// A voice after each of a quick run of items would be tiresome.
bool only_beeps(const Activity& activity) {
  using enum ActivityType;
  const bool has_quick_items =
      activity.type == Tetris || activity.type == Roulette || activity.type == Prononciation;
  // The last item gets a voice again, since no option is left after it.
  return has_quick_items && activity.has_options_left();
}

}  // namespace

void ActivitiesManager::OnCorrectAnswer() {
  const auto activity = current_activity();
  start_feedback(praise(activity, activity->hasValidate || activity->autoPass, {}));
}

void ActivitiesManager::OnCorrectAnswer(std::function<void()> callback) {
  start_feedback(praise(current_activity(), true, std::move(callback)));
}

void ActivitiesManager::OnWrongAnswer() { start_feedback(correct(current_activity(), true, {})); }

void ActivitiesManager::OnWrongAnswer(std::function<void()> callback) {
  start_feedback(correct(current_activity(), false, std::move(callback)));
}

Task ActivitiesManager::praise(Ref<Activity> activity, bool moves_on, std::function<void()> callback) {
  co_await react(activity, true);
  // The kinds with a validate button keep their own counts.
  if (!activity->hasValidate) ++activity->correctAnswersCount;
  allow_input(true);
  // Moving on can leave the activity, and leave_activity takes its counts, so the answer is
  // counted before this. The call also stops the recorded feedback, this task included, so nothing
  // after it may wait.
  if (moves_on) OnClickNextButton();
  // A step that is entered behind the pause menu must not start to speak.
  if (app_clock().time_scale == 0) current_activity()->Pause();
  if (callback) callback();
}

Task ActivitiesManager::correct(Ref<Activity> activity, bool explains, std::function<void()> callback) {
  co_await react(activity, false);
  // The count does not hold this answer yet: with 3 options, and where the count is raised below,
  // the fourth wrong answer is the first to be explained. The input stays blocked while the clips
  // play.
  if (explains && activity->wrongAnswersCount >= activity->option_count())
    co_await Extensions::PlayAudiosSequentially(activity->voice(), activity->feedback_clips());
  allow_input(true);
  if (!activity->hasValidate) ++activity->wrongAnswersCount;
  if (callback) callback();
}

Task ActivitiesManager::react(Ref<Activity> activity, bool isCorrect) {
  allow_input(false);
  // A task of its own, so that its failure is logged and the input still comes back.
  Running voice;
  if (only_beeps(*activity)) {
    BipEffect(*activity, isCorrect);
  } else {
    voice = start_feedback(SoundEffect(activity, isCorrect));
  }
  co_await AnimateBorder(isCorrect ? activity->correctColor : activity->wrongColor);
  // The voice was started before the border, so both run side by side and the reaction lasts as
  // long as the longer one.
  co_await voice.finished();
}

Task ActivitiesManager::SoundEffect(Ref<Activity> activity, bool isCorrect) {
  if (languageToUse >= std::ssize(dubsByLanguage)) {
    activity->PlayAudio(isCorrect ? correctAnswerSfx : wrongAnswerSfx, true);
    co_return;
  }
  const ClipsByLanguage& own = dubsByLanguage[languageToUse];
  AudioPlayer::Clips choices = isCorrect ? own.goodAnswerL1 : own.TryAgainL1;
  if (choices.empty() || !activity->voice()) co_return;
  // The French praise joins only when the language has praise of its own, as an empty list has
  // returned above: 2 own clips and 3 French ones make 5 to pick from.
  if (isCorrect) choices.insert(choices.begin(), goodAnswerL2.begin(), goodAnswerL2.end());
  const AudioPlayer::Clips chosen{chance::pick(choices)};
  if (chosen.front()) co_await AudioPlayer::playSequentiallyAsync(activity->voice(), chosen);
}

void ActivitiesManager::BipEffect(Activity& activity, bool isCorrect) {
  // A wrong answer in Prononciation stays silent.
  if (isCorrect || activity.type != ActivityType::Prononciation)
    activity.PlayAudio(isCorrect ? correctAnswerSfx : wrongAnswerSfx, true);
}

Task ActivitiesManager::AnimateBorder(Color colour) {
  if (responseAnimationBorder) responseAnimationBorder->color = colour;
  const Ref<Object> border = responseAnimationBorder ? Ref(responseAnimationBorder->object()) : nullptr;
  co_await blink(border, kBorderBlink);
}

Running ActivitiesManager::start_feedback(Task task) {
  const Running started = start_task(std::move(task));
  // Handles of ended tasks are cleared out here, so the list does not grow with the number of
  // answers.
  std::erase_if(feedback_, [](const Running& each) { return !each; });
  feedback_.push_back(started);
  return started;
}

void ActivitiesManager::drop_feedback() {
  // The list is emptied before the stops, so nothing that a stop sets off can change it under the
  // loop. A stopped task does not reach its own last steps, hence the border and the input are put
  // back below.
  for (const Running& each : std::exchange(feedback_, {})) each.stop();
  Extensions::SetActive(responseAnimationBorder, false);
  allow_input(true);
}

void ActivitiesManager::allow_input(bool allowed) {
  if (activitiesCanvasRaycaster) activitiesCanvasRaycaster->set_enabled(allowed);
}

Ref<Image> ActivitiesManager::face_of(const Ref<Button>& button) {
  return button ? button->object().in_children<Image>(Inactive::include) : nullptr;
}

void ActivitiesManager::Wink(Ref<Image> image, double start_delay, double period, int number) {
  if (!image) return;
  // A blink that began while another had the image hidden would leave it hidden for good.
  end_wink(image);
  // Read after end_wink, which has put back the state from before an earlier blink.
  const bool was_shown = image->object().active();
  const Running task = start_task(flip(image, start_delay, period, number));
  winks_.push_back({image, was_shown, task});
}

// From the state that the image has once the delay is over, and back to it.
Task ActivitiesManager::flip(Ref<Image> image, double start_delay, double period, int number) {
  co_await real_seconds(start_delay);
  const bool was_shown = image->object().active();
  // With a number of 4, a shown image goes hidden, shown, hidden, shown.
  const BlinkPattern pattern{.switches = number,
                             .period = period,
                             .hold = period,
                             .starts_shown = !was_shown,
                             .ends_shown = was_shown,
                             .wait = real_seconds};
  const Ref<Object> target = image->object();
  co_await blink(target, pattern);
}

void ActivitiesManager::end_wink(const Ref<Image>& image) {
  const auto wink = std::ranges::find(winks_, image, &Winking::image);
  if (wink == winks_.end()) return;
  // A blink that has ended already put the image back, and the image may have been switched since,
  // so the state is restored only while the task still runs.
  if (wink->task) Extensions::SetActive(image, wink->was_shown);
  wink->task.stop();
  winks_.erase(wink);
}

void ActivitiesManager::StopWink(const Ref<Image>& image) {
  end_wink(image);
  Extensions::SetActive(image, true);
}

}  // namespace rilobix
