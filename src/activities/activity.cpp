/*
 * Carries a lesson step from its timeline to its outcome. Enabling the step subscribes to the
 * director's stop, which leads either to the finished event or to Init, where the content is built
 * once and shown. Answers go to the player's record first and then to the listeners. Parts not
 * assigned beforehand are looked up when needed, since a reset can come before the step is
 * enabled.
 */
#include "activities/activity.h"

#include "activities/lesson/activities_manager.h"
#include "core/helpers/children.h"
#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "engine/audio/audio_source.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/illustrations/illustrations_handler.h"
#include "lesson_scene/subtitles/karaoke.h"
#include "lesson_scene/subtitles/subtitle_panel.h"

namespace rilobix {

// Run-time state such as currentOptionIndex, populated and the nom names is left out; the code
// below sets it.
void Activity::describe(Type<Activity>& type) {
  type.field("audioSource", &Activity::audioSource)
      .field("options", &Activity::options)
      .field("type", &Activity::type)
      .field("director", &Activity::director)
      .field("activityContainer", &Activity::activityContainer)
      .field("subtitle_panel", &Activity::subtitle_panel)
      .field("normalColor", &Activity::normalColor)
      .field("selectionColor", &Activity::selectionColor)
      .field("correctColor", &Activity::correctColor)
      .field("wrongColor", &Activity::wrongColor)
      .field("hasValidate", &Activity::hasValidate)
      .field("hasNextButton", &Activity::hasNextButton)
      .field("autoPass", &Activity::autoPass)
      .field("feedback", &Activity::feedback)
      .field("onValidateCallback", &Activity::onValidateCallback)
      .operation("Validate", &Activity::Validate)
      .operation("WriteText", &Activity::WriteText)
      .operation("ShakeNextButton", &Activity::ShakeNextButton)
      .operation("ShakePrevButton", &Activity::ShakePrevButton)
      .operation("ShakeReplayButton", &Activity::ShakeReplayButton)
      .operation("ShakeValidateButton", &Activity::ShakeValidateButton)
      .operation("ShowValidateButton", &Activity::ShowValidateButton);
}

// Fills in just what is missing, so an assigned part wins. A director among the children is
// preferred to one above, and both may stay null, which is why the callers test them.
void Activity::find_parts() {
  if (!director) director = object().in_children<Director>(Inactive::include);
  if (!director) director = object().in_parents<Director>(Inactive::include);
  if (!activityContainer) activityContainer = FindObj::FindChildByNameV2(object(), "activitycontainer");
}

void Activity::on_enable() {
  find_parts();
  show_container(false);
  // These names label the answers that record_answer passes to the player.
  const SceneName scene = SceneName::active();
  nomModule = scene.module;
  nomLesson = scene.lesson;
  if (activitiesManager) {
    ToggleSubs(activitiesManager->subsOn);
    if (const auto step = activitiesManager->current_step()) nomQuestion = step->name();
  }
  hide_illustration();
  if (!director) return;
  director->stopped.add(*this, [this] { OnTimelineEnd(); });
  // A timeline already at its end, or one of zero length, may have no stop left to announce, so
  // the step moves on at once.
  if (director->time() >= director->duration()) OnTimelineEnd();
}

// Undoes the subscription of on_enable, so that a disabled step does not react when its timeline
// stops.
void Activity::on_disable() {
  if (director) director->stopped.remove(*this);
}

void Activity::OnTimelineEnd() {
  // With a duration of 8 seconds, a stop at 3 is ignored, while a stop at 0 or at 8 counts as the
  // end. Time 0 has to pass, for a director that has gone back to its start.
  const bool cut_short = director->time() > 0 && director->time() < director->duration();
  if (cut_short) return;
  type == ActivityType::Normal ? OnFinished() : Init();
}

// Looks up the parts itself because on_enable may not have run yet. The flag populated is left as
// it is, so the next Init shows the content already built instead of building it again.
void Activity::ResetActivity() {
  find_parts();
  currentOptionIndex = correctAnswersCount = wrongAnswersCount = 0;
  if (director) {
    // The time is set before play, so the timeline starts from its initial time and not from where
    // it was left.
    director->set_time(director->initial_time);
    director->play();
  }
  show_container(false);
  hide_illustration();
  if (const auto panel = subtitles()) panel->Init();
  if (const auto karaoke = object().in_children<Karaoke>(Inactive::include)) karaoke->Init();
  if (activitiesManager) ToggleSubs(activitiesManager->subsOn);
}

// The callback comes last, when the content exists and is visible. Overrides that call this first
// do their own setup after the listeners have run.
void Activity::Init() {
  // Called for its side effect of filling audioSource.
  voice();
  if (!populated) Populate();
  show_container(true);
  prePlayActivityCallback.raise();
}

void Activity::show_container(bool shown) {
  if (activityContainer) activityContainer->set_active(shown);
}

void Activity::show_illustration() {
  hide_illustration();
  const Option option = option_at(currentOptionIndex);
  if (option && option->illustration && activitiesManager && activitiesManager->illustrationsHandle)
    activitiesManager->illustrationsHandle->ShowImage(option->illustration);
}

void Activity::hide_illustration() {
  if (activitiesManager && activitiesManager->illustrationsHandle)
    activitiesManager->illustrationsHandle->Toggle(false);
}

// Without a player the answer is not recorded, but the callers still raise their events.
void Activity::record_answer(bool correct) {
  if (const auto player = Player::self())
    player->reponse(correct, *player, nomModule, nomLesson, nomQuestion);
}

void Activity::OnWrongValidation() {
  record_answer(false);
  wrongAnswerCallback.raise();
}

void Activity::OnCorrectValidation() {
  record_answer(true);
  correctAnswerCallback.raise();
}

void Activity::Pause() {
  find_parts();
  if (director) director->pause();
  if (const auto panel = subtitles()) panel->Pause();
}

void Activity::Resume() {
  find_parts();
  if (director) director->resume();
  if (const auto panel = subtitles()) panel->Resume();
}

// The lookup result is kept, so later calls reuse it. It can still be null when no source is
// found.
Ref<AudioSource> Activity::voice() {
  if (!audioSource) audioSource = object().in_parents<AudioSource>(Inactive::include);
  return audioSource;
}

void Activity::PlayAudio(std::shared_ptr<AudioClip> clip, bool forcePlay) {
  // Testing voice() first fills audioSource before is_playing reads it. A null clip is ignored and
  // leaves the current sound alone.
  if (clip && voice() && (forcePlay || !audioSource->is_playing())) audioSource->play(std::move(clip));
}

// Phrases without a clip are dropped, so an index into the result need not match one into
// feedback.
std::vector<std::shared_ptr<AudioClip>> Activity::feedback_clips() const {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const Phrase& phrase : feedback) {
    if (phrase.audioClip) clips.push_back(phrase.audioClip);
  }
  return clips;
}

Ref<PictionaryInSubsHandler> Activity::subtitles() const {
  return object().in_children<PictionaryInSubsHandler>(Inactive::include);
}

void Activity::ToggleSubs(bool active) {
  if (subtitle_panel) subtitle_panel->set_active(active);
}

void Activity::ToggleOptionsSubs(bool active) {
  if (!activityContainer) return;
  for (const Ref<Label>& label : activityContainer->all_in_children<Label>(Inactive::include))
    Extensions::SetActive(label, active);
}

// Strips the quotes around the line and puts it on a row of its own: "Bonjour" followed by a
// quoted Salut becomes Bonjour, newline, Salut, newline. A text that already ends in a newline
// gets no second one before the addition.
void Activity::AddSubs(std::string_view line) {
  const auto label = subtitles() ? subtitles()->object().get<Label>() : nullptr;
  if (!label) return;
  while (line.starts_with('"')) line.remove_prefix(1);
  while (line.ends_with('"')) line.remove_suffix(1);
  std::string shown = label->text();
  if (!shown.ends_with('\n')) shown += '\n';
  label->set_text(shown.append(line) + '\n');
}

void Activity::WriteText(std::string txt) {
  const auto target =
      FindObj::RecursiveFindActiveChild(find_object("new_System_DontDestroyOnLoad"), "WriteText");
  if (target && target->active_in_hierarchy()) target->get<Label>()->set_text(txt);
}

// Uses the manager untested, so callers must check it first.
void Activity::DoShakeButton(const Ref<Button>& button) { activitiesManager->draw_attention_to(button); }

void Activity::ShakeNextButton() {
  if (activitiesManager) DoShakeButton(activitiesManager->nextButton);
}

void Activity::ShakePrevButton() {
  if (activitiesManager) DoShakeButton(activitiesManager->prevButton);
}

void Activity::ShakeReplayButton() {
  if (activitiesManager) DoShakeButton(activitiesManager->replayButton);
}

void Activity::ShakeValidateButton() {
  if (activitiesManager) DoShakeButton(activitiesManager->validateButton);
  // A step that is switched off must not bring up the button, though it may still draw attention
  // to it.
  if (object().active()) ShowValidateButton(true);
}

void Activity::ShowValidateButton(bool show) {
  if (activitiesManager) Extensions::SetActive(activitiesManager->validateButton, show);
}

}  // namespace rilobix
