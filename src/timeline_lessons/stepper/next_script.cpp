/*
 * Moves the learner through the steps of a timeline lesson and keeps the screen in line with the
 * current one. currentTm is the index of that step, and the learner's currentTimeline carries it
 * into the saved profile. set_up binds the steps and restores the saved one; after that,
 * NextTimeline and PreviousTimeline switch the old step off and enter its neighbour. Entering,
 * jumping and resuming all pass through announce_step, which sets buttons and subtitles and then
 * raises step_began. A watcher routine polls the running timeline and blinks the next button's
 * icon once it is over.
 */
#include "timeline_lessons/stepper/next_script.h"

#include "core/helpers/children.h"
#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_end.h"
#include "core/lesson/pause_menu.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "lesson_scene/illustrations/illustrations_handler.h"
#include "lesson_scene/mascots/direction.h"
#include "lesson_scene/subtitles/subs_spawner.h"
#include "timeline_lessons/kit/exercise.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/props/scenery_mover.h"
#include "timeline_lessons/stepper/advisor.h"
#include "timeline_lessons/stepper/restarts.h"
#include "timeline_lessons/stepper/step_texts.h"

namespace rilobix {

namespace {

constexpr double kResumeDelay = 0.25;
constexpr double kTimeOfALeftStep = 0.01;

// Such a step offers the next button only once it has been answered.
bool is_multiple_choice(const Ref<Object>& step) {
  return step && text::contains_ignoring_case(step->name(), "qcm");
}

void hide_validate_button() {
  set_shown(FindObj::RecursiveFindChild(lesson_canvas(), "ValidateButton"), false);
}

}  // namespace

void NextScript::describe(Type<NextScript>& type) {
  using Self = NextScript;
  type.field("user", &Self::user)
      .field("currentTm", &Self::currentTm)
      .field("timelines", &Self::timelines)
      .field("previousButton", &Self::previousButton)
      .field("nextButton", &Self::nextButton)
      .field("validateButton", &Self::validateButton)
      .field("subButtons", &Self::subButtons)
      .field("spriteSub", &Self::spriteSub)
      .field("spriteNoSub", &Self::spriteNoSub)
      .field("menu", &Self::menu)
      .field("actionOnReplayTimeline", &Self::actionOnReplayTimeline)
      .operation("AutoAssignData", &Self::AutoAssignData)
      .operation("NextTimeline", &Self::NextTimeline)
      .operation("PreviousTimeline", &Self::PreviousTimeline)
      .operation("RedoTimeline", &Self::RedoTimeline)
      .operation("SetTimeline", &Self::SetTimeline)
      .operation("SetCurrentTimeline", &Self::SetCurrentTimeline)
      .operation("resumeTimeLine", &Self::resumeTimeLine)
      .operation("CurrentTimeline", &Self::CurrentTimeline)
      .operation("Pause", &Self::Pause)
      .operation("PauseAll", &Self::PauseAll)
      .operation("Play", &Self::Play)
      .operation("ToggleSub", &Self::ToggleSub)
      .operation("subOnOff", &Self::subOnOff)
      .operation("extraRedoAction", &Self::extraRedoAction)
      .operation("LockAudio", [](Self&) {});
}

Ref<NextScript> NextScript::self() { return kept_instance<NextScript>(); }

// Gives null for an index outside the list, including the -1 that CurrentTimeline leaves when no
// step is active. The other methods rely on this instead of checking the range themselves.
Ref<Director> NextScript::director_at(int index) const {
  return index >= 0 && index < step_count() ? timelines[index] : nullptr;
}

Ref<Object> NextScript::step(int index) const {
  const auto director = director_at(index);
  return director ? Ref(director->object()) : nullptr;
}

Ref<Object> NextScript::next_icon() const { return FindObj::RecursiveFindChild(nextButton, "Image"); }

void NextScript::show_next_button(bool shown) const {
  show_image(nextButton, shown);
  show_image(next_icon(), shown);
}

void NextScript::on_create() { kept_instance<NextScript>() = this; }

void NextScript::on_enable() {
  aud = voice_source();
  actionOnReplayTimeline.raise();
}

void NextScript::on_frame() {
  set_shown(previousButton, currentTm != 0);
  // The object is switched on again in each frame, so deactivating it has no lasting effect. To
  // hide the button, use show_next_button, which works on its images.
  set_shown(nextButton, true);
}

// The pause menu leads out of a lesson while the time stands still.
void NextScript::on_destroy() { app_clock().time_scale = 1; }

void NextScript::AutoAssignData() {
  user = Player::self();
  const auto tasks = find_object("Tasks");
  // Inactive steps are included, as normally only the current one is on. Without "Tasks" the list
  // is emptied rather than kept.
  timelines = tasks ? tasks->all_in_children<Director>(Inactive::include) : std::vector<Ref<Director>>();
  // A scene name without an underscore leaves the menu as it was set.
  if (text::contains(scenes().active().name, "_")) menu = SceneName::active().module_menu();
}

void NextScript::set_up() {
  // Steps and learner must be in place before SetCurrentTimeline below. Timelines assigned by hand
  // skip AutoAssignData, which is why the learner is looked up separately.
  if (timelines.empty()) AutoAssignData();
  if (!user) user = Player::self();
  fill_replay_hook();
  if (const auto frame = object().in_children<IllustrationsHandler>(Inactive::include))
    frame->AssignAllBindings();
  if (const auto spawner = object().in_children<SubsSpawner>(Inactive::include))
    spawner->BuildSubScrollPlatforms();
  SetCurrentTimeline();
  // The delayed start of the step waits in game time, so the clock has to be running.
  app_clock().time_scale = 1;
}

void NextScript::fill_replay_hook() {
  // Taking out this object's own entry first keeps a second set_up from adding it twice.
  actionOnReplayTimeline.remove(*this);
  for (const auto& mover : find_components<MoveBetween2Points>(Inactive::include)) {
    // Only the first active mover called "set", in whatever case, is hooked up; the loop then
    // stops.
    if (text::lower(mover->name()) != "set" || !mover->object().active()) continue;
    actionOnReplayTimeline.set(*mover, [mover] { mover->ResetPositions(); });
    break;
  }
  actionOnReplayTimeline.add(*this, [this] { extraRedoAction(); });
}

void NextScript::extraRedoAction() { restart_exercises(current_step()); }

void NextScript::load_saved_step() {
  if (user) {
    user->LoadPlayerByName("");
    currentTm = user->currentTimeline;
  }
  // A saved index that has no step here, such as 7 in a lesson of five, falls back to the first
  // step.
  if (!CurrentTask()) currentTm = 0;
}

// The current step goes on, with those right after it that bear its name, and the others off.
std::vector<Ref<Director>> NextScript::switch_steps() {
  std::vector<Ref<Director>> running;
  for (int index = 0; const Ref<Director>& director : timelines) {
    // The index advances before the null test, so that empty entries still count and currentTm
    // keeps its meaning.
    const bool is_current = index++ == currentTm;
    if (!director) continue;
    // With steps A, B, B, C and currentTm 1, both B steps run and C goes off. With currentTm 2
    // only the second B runs, because nothing was running yet when the first was reached.
    if (is_current || (!running.empty() && director->name() == running.back()->name())) {
      running.push_back(director);
    } else {
      director->object().set_active(false);
    }
  }
  // A disabled stepper still switches the other steps off, but starts none and returns an empty
  // list, so its callers have nothing to play.
  if (!active_and_enabled()) return {};
  for (const Ref<Director>& director : running) director->object().set_active(true);
  return running;
}

void NextScript::SetCurrentTimeline() {
  load_saved_step();
  if (const auto current = CurrentTask(); current && current->active_and_enabled()) watch_for_the_end();
  const auto running = switch_steps();
  if (running.empty()) return;
  for (const Ref<Director>& director : running) director->stop();
  // A start that is still pending is dropped, so two calls within the delay play the step once.
  delayed_play_.stop();
  delayed_play_ = start_routine(play_soon(running));
  reset_scenery();
  announce_step();
}

// The list is taken by value because the routine outlives the call that started it.
Routine NextScript::play_soon(std::vector<Ref<Director>> directors) {
  co_await game_seconds(kResumeDelay);
  for (const Ref<Director>& director : directors) {
    // The step may have gone or been switched off during the delay.
    if (director && director->active_and_enabled()) director->play();
  }
}

void NextScript::resumeTimeLine() {
  load_saved_step();
  // Steps running together get the same saved time, or 0 without a learner.
  for (const Ref<Director>& director : switch_steps()) director->set_time(user ? user->actualtime : 0);
  announce_step();
}

void NextScript::SetTimeline(int c) {
  // The watcher belongs to the step being left; stopping it also ends its blink.
  watcher_.stop();
  currentTm = director_at(c) ? c : 0;
  if (user) user->currentTimeline = c;
  switch_steps();
  reset_scenery();
  announce_step();
}

void NextScript::CurrentTimeline() {
  currentTm = -1;
  // Walks from the last step to the first, so the lowest active index is written last: with steps
  // 2 and 3 active, the result is 2.
  for (int index = step_count(); index-- > 0;) {
    if (step(index) && step(index)->active()) currentTm = index;
  }
  log::info("{}", currentTm);
}

void NextScript::NextTimeline() {
  // Entering a step on the way out would overwrite the resume point.
  if (scenes().is_loading()) return;
  log::info("currentTimlin : {}", currentTm);
  // Must come before currentTm changes, since it finds the step to leave through that index.
  switch_off_current_step();
  actionOnReplayTimeline.raise();
  // In a lesson of five steps, index 3 enters 4, and index 4 ends the lesson.
  currentTm < step_count() - 1 ? enter(currentTm + 1) : end_lesson();
}

void NextScript::PreviousTimeline() {
  if (scenes().is_loading()) return;
  if (currentTm >= step_count()) currentTm = 1;
  actionOnReplayTimeline.raise();
  switch_off_current_step();
  if (currentTm > 0) return enter(currentTm - 1);
  log::info("timeline inf à 0");
  scenes().load(menu);
}

void NextScript::switch_off_current_step() {
  if (const auto advisor = object().get<Proposition>()) advisor->hide_buttons();
  // A multiple-choice step may have hidden this image, so it is brought back for the next step.
  show_image(nextButton, true);
  const auto director = CurrentTask();
  if (!director) return;
  director->set_time(kTimeOfALeftStep);
  director->object().set_active(false);
}

// The index must belong to an existing step, because its object and director are used without a
// test.
void NextScript::enter(int index) {
  // Comes first, as it would otherwise also stop the watcher started further down.
  stop_routines();
  hide_validate_button();
  set_shown(nextButton, true);

  currentTm = index;
  if (user) user->currentTimeline = index;
  // The step's object has to be active before its director plays.
  current_step()->set_active(true);
  clear_answers(user, current_step()->name());
  CurrentTask()->play();
  reset_scenery();
  watch_for_the_end();
  announce_step();
  // Saving comes last, when the learner already holds the new index and what announce_step
  // recorded.
  SaveSystem::SavePlayer();
}

void NextScript::announce_step() {
  const auto current = current_step();
  if (!current) return;
  show_next_button(!is_multiple_choice(current));
  if (!is_multiple_choice(current)) hide_validate_button();
  refresh_subtitles();
  clear_step_texts(*current);
  const SceneName scene = SceneName::active();
  if (user) user->time_question(scene.module, scene.lesson, current->name(), step_count());
  // Listeners are told last, so they find the buttons, subtitles and texts of the new step in
  // place. Without a current step they are not told at all.
  step_began.raise();
}

void NextScript::end_lesson() {
  // The resume point is saved before either road out starts loading another scene.
  save_resume_point(menu);
  const std::string next = next_scene_of_module();
  if (next.empty()) {
    scenes().load(menu);
    return;
  }
  log::info("auto-loaded next lesson Scene!");
  start_task(open_or_fall_back(next, menu));
}

void NextScript::RedoTimeline() {
  const auto director = CurrentTask();
  // On the way out it would wipe out the score of the last step.
  if (!director || scenes().is_loading()) return;
  clear_answers(user, current_step()->name());
  // Fast answers given before the replay no longer count towards the shortcut, which needs two new
  // ones.
  Proposition::bonneReponseRapide() = 0;
  // The order matters: the timeline is stopped, the replay hook puts scenery and exercises back,
  // and only then does it play again. step_began is raised directly at the end, so a replay passes
  // by announce_step and does not save.
  director->stop();
  actionOnReplayTimeline.raise();
  director->play();
  restart_spoken_exercise();
  clear_step_texts(director->object());
  restart_first_board();
  step_began.raise();
}

void NextScript::watch_for_the_end() {
  // One watcher at most is alive. Multiple-choice steps get none, because their next button waits
  // for the answer and not for the end of the timeline.
  watcher_.stop();
  if (active_and_enabled() && !is_multiple_choice(current_step()))
    watcher_ = start_routine(blink_once_over(CurrentTask()));
}

Routine NextScript::blink_once_over(Ref<Director> timeline) {
  // Looks once per game second, so the blink can come up to a second after the end. The null test
  // stands between the wait and the loop condition because the step may vanish meanwhile; a step
  // that is switched off ends the routine without a blink.
  do {
    co_await game_seconds(1);
    if (!timeline || !timeline->active_and_enabled()) co_return;
  } while (timeline->time() != timeline->duration());
  const Ref<Object> icon = next_icon();
  co_await blink_button(icon);
}

void NextScript::Pause() {
  if (const auto director = CurrentTask()) director->pause();
  if (aud) aud->pause();
}

void NextScript::PauseAll() {
  Pause();
  // The menu is normally inactive until now, so the search has to include inactive objects.
  Extensions::SetActive(object().in_children<PauseMenuScript>(Inactive::include), true);
}

void NextScript::Play() {
  if (const auto director = CurrentTask()) director->play();
}

// Without a current step the answer is false.
bool NextScript::pausedTimeline() const { return CurrentTask() && CurrentTask()->is_paused(); }

// Stopping the clock also holds the waits in game time, such as the watcher's. The voice is left
// alone here, while pause_without_menu holds it too.
void NextScript::pause() {
  app_clock().time_scale = 0;
  if (const auto director = CurrentTask()) director->pause();
}

void NextScript::pause_without_menu() {
  app_clock().time_scale = 0;
  Pause();
}

// A timeline that has not begun, or is over, stays as it is.
void NextScript::resume() {
  app_clock().time_scale = 1;
  if (const auto director = CurrentTask()) director->resume();
  if (aud) aud->resume();
}

void NextScript::ToggleSub() {
  if (!user) return;
  user->subOn = !user->subOn;
  SaveSystem::SavePlayer();
  log::info("User save{}", user->subOn ? "True" : "False");
  refresh_subtitles();
}

void NextScript::subOnOff(bool b) {
  // The value is set first and then flipped by ToggleSub, which also saves it and redraws the
  // buttons: true ends as false.
  if (user) user->subOn = b;
  ToggleSub();
}

void NextScript::refresh_subtitles() {
  if (!user) return;
  // Each picture is loaded when first needed; one assigned beforehand is kept.
  if (!spriteSub) spriteSub = assets().load<Texture>("Images/Buttons/ButtonSubtitle");
  if (!spriteNoSub) spriteNoSub = assets().load<Texture>("Images/Buttons/ButtonNoSubtitle");
  for (const Ref<Image>& button : subButtons) {
    if (button) button->sprite = user->subOn ? spriteSub : spriteNoSub;
  }
  show_step_texts(current_step(), user->subOn);
}

void NextScript::activateToggles(const Object& qcm, int nbRep, bool b) {
  // Toggles are numbered from 1: nbRep 3 covers Toggle1 to Toggle3. Each must exist under the
  // step, as the result of the search is used directly.
  for (int number = 1; number <= nbRep; ++number)
    qcm.find(fmt::format("Toggle{}", number))->get<Toggle>()->set_enabled(b);
}

}  // namespace rilobix
