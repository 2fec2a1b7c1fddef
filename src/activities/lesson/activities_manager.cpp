/*
 * Leads the learner through the steps of a lesson. StartActivity carries out a change of step: it
 * leaves the current one, which drops its feedback and keeps its counts, then enters the new one
 * and saves the profile. currentActivityIndex moves on between these two halves, so the code that
 * leaves still sees the old step. The next and previous buttons go through the options of an
 * activity that walks them before they change the step, and a step beyond either end loads another
 * scene.
 */
#include "activities/lesson/activities_manager.h"

#include <algorithm>
#include <cstdlib>

#include "core/helpers/children.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_end.h"
#include "core/lesson/pause_menu.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/dialogue/talk.h"
#include "engine/scene/scenes.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/illustrations/illustrations_handler.h"
#include "lesson_scene/mascots/animations_mapping.h"
#include "lesson_scene/staging/step_staging.h"

namespace rilobix {

Ref<Activity> ActivitiesManager::activity_at(int index) const {
  return index >= 0 && index < step_count() ? activities[index].activity : nullptr;
}

Ref<Object> ActivitiesManager::step(int index) const {
  const auto activity = activity_at(index);
  return activity ? Ref(activity->object()) : nullptr;
}

void ActivitiesManager::ResumeSession() {
  if (activities.empty()) return;
  const auto player = Player::self();
  const int saved = player ? player->currentTimeline : 0;
  // A saved step outside the lesson counts as none: with 5 steps, 1 to 4 are resumed, while 5 or
  // -1 gives step 0.
  currentActivityIndex = saved > 0 && saved < step_count() ? saved : 0;
  if (const auto activity = current_activity(); activity && currentActivityIndex > 0) {
    const auto& director = activity->director;
    // The step is already running, and StartActivity would reset it.
    if (director && director->active_and_enabled() && director->is_playing()) return;
  }
  if (startLessonPage) startLessonPage->set_active(false);
  StartActivity(currentActivityIndex);
}

void ActivitiesManager::StartActivity(int index) {
  // Entering a step on the way out would overwrite the resume point.
  if (!active_and_enabled() || scenes().is_loading()) return;
  leave_activity();
  if (index < 0 || index >= step_count()) {
    // Only a neighbouring index ends the lesson: with 5 steps, 5 asked for from step 4 leads
    // onwards, and -1 from step 0 to the menu. currentActivityIndex stays as it was.
    if (std::abs(index - currentActivityIndex) == 1) LoadScene(index > currentActivityIndex);
    return;
  }
  Extensions::SetActive(nextButton, true);
  currentActivityIndex = index;
  if (const auto activity = current_activity()) enter_activity(*activity);
}

void ActivitiesManager::leave_activity() {
  drop_feedback();
  // The names are still those that record_entry set for the step being left, so this must run
  // before the next entry.
  if (const auto player = Player::self()) keep_earned_counts(*player, nomModule, nomLesson, nomQuestion);
  if (illustrationsHandle) illustrationsHandle->Toggle(false);
  if (const auto activity = current_activity()) {
    activities[currentActivityIndex].AddStats(
        Stat(activity->correctAnswersCount, activity->wrongAnswersCount));
    activity->object().set_active(false);
    activity->ResetActivity();
    colour_dot(currentActivityIndex, unactiveActivityDotColor);
  }
  // The next button has to stay visible whatever its blink was doing. The validate button gets its
  // state back and is then hidden until offer_validation shows it for a step that needs it.
  StopWink(face_of(nextButton));
  end_wink(face_of(validateButton));
  Extensions::SetActive(validateButton, false);
}

void ActivitiesManager::enter_activity(Activity& activity) {
  activity.activitiesManager = this;
  stage_step(set, activity.object());
  activity.ResetActivity();
  activity.object().set_active(true);
  listen_to(activity);
  animate_mascots(object(), current_step());
  show_title(activity.name());
  colour_dot(currentActivityIndex, activeActivityDotColor);
  record_entry(activity);
}

void ActivitiesManager::listen_to(Activity& activity) {
  activity.correctAnswerCallback.set(*this, [this] { OnCorrectAnswer(); });
  activity.wrongAnswerCallback.set(*this, [this] { OnWrongAnswer(); });
  activity.prePlayActivityCallback.set(*this, [this] {
    ToggleSubs(false);
    offer_validation();
  });
  activity.onFinishedActivityCallback.set(*this, [this] {
    draw_attention_to(nextButton);
    rest_cast(object(), set);
  });
  if (const auto talk = activity.object().get<Talk>()) {
    // A step can be entered more than once. Taking the old handler off first leaves one, so a line
    // animates the mascots once.
    talk->line_started.remove(*this);
    talk->line_started.add(*this, [this] { animate_mascots(object(), current_step()); });
  }
}

void ActivitiesManager::offer_validation() {
  if (!validateButton) return;
  const auto activity = current_activity();
  validateButton->object().set_active(activity->hasValidate);
  // The button is shared by the steps; a handler left from an earlier one would validate that
  // activity as well.
  validateButton->clicked.remove_all();
  if (activity->hasValidate) validateButton->clicked.add(*this, [activity] { activity->Validate(); });
}

void ActivitiesManager::show_title(const std::string& name) {
  if (!activityTitleTextContainer) return;
  Object& title = activityTitleTextContainer->object();
  title.set_active(true);
  // The title starts at the first capital M: a step named Intro_M2_L1 shows as M2_L1, and one
  // without an M shows its whole name.
  const std::size_t module = name.find('M');
  if (const auto label = title.in_children<Label>(Inactive::include))
    label->set_text(module == std::string::npos ? name : name.substr(module));
}

void ActivitiesManager::colour_dot(int index, Color colour) {
  if (progressDotsContainer) progressDotsContainer->child(index).in_children<Image>()->color = colour;
}

void ActivitiesManager::record_entry(const Activity& activity) {
  const SceneName scene = SceneName::active();
  nomModule = scene.module;
  nomLesson = scene.lesson;
  nomQuestion = activity.name();
  const auto player = Player::self();
  if (!player) return;
  player->SaveAndResetScoreEval(*player, nomModule, nomLesson, nomQuestion, step_count());
  // ResumeSession reads this back, so it has to be set before the save below.
  player->currentTimeline = currentActivityIndex;
  player->currentLessontotalNbreOfActivities = step_count();
  SaveSystem::SavePlayerByName(*player);
}

// A feedback that went on after these would press next a second time.
void ActivitiesManager::OnClickNextButton() {
  drop_feedback();
  const auto activity = current_activity();
  if (activity && activity->walks_options() && activity->has_options_left())
    return activity->OnClickNextButton();
  step_by(+1);
}

void ActivitiesManager::OnClickPreviousButton() {
  drop_feedback();
  const auto activity = current_activity();
  if (activity && activity->walks_options() && activity->currentOptionIndex > 0)
    return activity->OnClickPreviousButton();
  step_by(-1);
}

void ActivitiesManager::step_by(int direction) {
  if (const auto left = current_step(); const auto director = left ? left->get<Director>() : nullptr) {
    // Stopped and rewound, so that the timeline does not go on for a step that was left and stands
    // at its start for the next visit.
    director->stop();
    director->set_time(0);
  }
  StartActivity(currentActivityIndex + direction);
}

void ActivitiesManager::LoadScene(bool increment) {
  const SceneName scene = SceneName::active();
  const std::string menu = scene.module == kWelcomeModule ? kModulesMenuScene : scene.module_menu();
  const std::string next = next_scene_of_module();
  // A lesson with no next scene in its module ends in the menu too, like a step back from the
  // first activity.
  if (!increment || next.empty()) {
    save_resume_point(menu);
    scenes().load(menu);
    return;
  }
  if (const auto player = Player::self()) player->SauverValeurScoreLesson(*player, nomModule, nomLesson);
  save_resume_point(next);
  log::info("auto-loaded next lesson Scene!");
  start_task(open_or_fall_back(next, menu));
}

void ActivitiesManager::LoadScene(const std::string& sceneName) {
  if (scenes().is_loading()) return;
  const bool is_lesson = sceneName.find("_L") != std::string::npos;
  const std::string menu = (is_lesson ? SceneName::of(sceneName) : SceneName::active()).module_menu();
  // Unlike the other overload, this one records the menu as the resume point, even when it opens a
  // lesson. The menu belongs to the module of the named lesson if the name holds _L, else to that
  // of the present scene.
  save_resume_point(menu);
  start_task(open_or_fall_back(sceneName, menu));
}

void ActivitiesManager::Pause() {
  PauseWithoutMenu();
  Extensions::SetActive(pauseMenu, true);
}

void ActivitiesManager::PauseWithoutMenu() {
  if (const auto activity = current_activity()) activity->Pause();
  app_clock().time_scale = 0;
  if (const auto mascots = mascot_director(object())) mascots->Pause();
  log::info("Pause[Time.timeScale]: {:g}", app_clock().time_scale);
}

void ActivitiesManager::Resume() {
  app_clock().time_scale = 1;
  if (const auto activity = current_activity()) activity->Resume();
  Extensions::SetActive(pauseMenu, false);
  if (const auto mascots = mascot_director(object())) {
    mascots->Resume();
    mascots->endOfTimeline();
  }
  // This goes through leave_activity as well, so a running feedback is dropped and the counts so
  // far are kept before the step begins again. The time scale is already back at 1 by then.
  StartActivity(currentActivityIndex);
  log::info("Resume[Time.timeScale]: {:g}", app_clock().time_scale);
}

void ActivitiesManager::ToggleSubs(bool active) {
  if (const auto activity = current_activity()) activity->ToggleSubs(active);
}

void ActivitiesManager::OnClickToggleSubs() {
  // subsOn holds the learner's choice. The hiding before an activity plays, in listen_to, goes
  // through ToggleSubs and leaves it alone.
  subsOn = !subsOn;
  if (const auto player = Player::self()) player->subOn = subsOn;
  ToggleSubs(subsOn);
}

}  // namespace rilobix
