/*
 * Interrupts the running activity with a recorded question, listens for the reply and acts on it.
 * Asking pauses the director, plays the clip to its end and then switches listening on. The reply
 * comes back as text and is tested against the yes phrases, then the no phrases, and a match plays
 * its acknowledgement. The playing and waiting happen in routines, so the methods that start them
 * return at once.
 */
#include "activities/speech/spontaneous_question.h"

#include "activities/lesson/activities_manager.h"
#include "core/helpers/find_object.h"
#include "core/helpers/text_cleaning.h"
#include "core/speech/spoken_answer.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"

namespace rilobix {
namespace {

// Empty parts are dropped because an empty phrase is found in any text: a list ending in ";" would
// otherwise match whatever was said.
bool contains_any(std::string_view said, std::string_view phrases) {
  std::vector<std::string> parts = text::split(phrases, ";");
  std::erase(parts, "");
  return Extensions::ContainsAny(said, parts);
}

void point_to_replay_button() {
  const Ref<ActivitiesManager> manager = ActivitiesManager::self();
  manager->current_activity()->ShakeReplayButton();
  manager->Wink(ActivitiesManager::face_of(manager->replayButton), 1, 0.5, 8);
}

}  // namespace

void InteractionSpontaneous::describe(Type<InteractionSpontaneous>& type) {
  using Self = InteractionSpontaneous;
  // Some names share a method: a scene that binds SpeechRecognition gets the same switch as
  // InitateRecording, and OnResult the same handler as onActivityResult.
  type.field("YesResponses", &Self::YesResponses)
      .field("NoResponses", &Self::NoResponses)
      .field("QuestionsAudio", &Self::QuestionsAudio)
      .field("YesResponsAudio", &Self::YesResponsAudio)
      .field("NoResponsAudio", &Self::NoResponsAudio)
      .field("recording", &Self::recording)
      .field("audioSrc", &Self::audioSrc)
      .operation("Begin", &Self::Begin)
      .operation("AskOralQuestion", &Self::AskOralQuestion)
      .operation("InitateRecording", &Self::InitateRecording)
      .operation("SpeechRecognition", &Self::InitateRecording)
      .operation("StartRecording", &Self::StartRecording)
      .operation("StopRecording", &Self::StopRecording)
      .operation("onActivityResult", &Self::onActivityResult)
      .operation("OnResult", &Self::onActivityResult)
      .operation("ActionFeedback", &Self::ActionFeedback);
}

void InteractionSpontaneous::on_start() {
  find_source();
  plugin = SpeechRecognizer::for_french_answers(name());
}

void InteractionSpontaneous::on_disable() {
  if (isRecording) StopRecording();
}

void InteractionSpontaneous::find_source() {
  // The lookup by name happens only while no source is set, so one given by the scene is kept.
  // Asking a question tries again, in case the first attempt at the start found nothing.
  if (const Ref<Object> tasks = audioSrc ? nullptr : find_object("Tasks"))
    audioSrc = tasks->get<AudioSource>();
}

void InteractionSpontaneous::interrupt_activity() {
  find_source();
  ActivitiesManager::self()->current_activity()->director->pause();
}

void InteractionSpontaneous::Begin() {
  interrupt_activity();
  for (const auto& question : QuestionsAudio) start_routine(ask(question));
}

void InteractionSpontaneous::AskOralQuestion(int c) {
  interrupt_activity();
  // With two questions, 0 and 1 are asked and 2 asks nothing.
  if (c < std::ssize(QuestionsAudio)) start_routine(ask(QuestionsAudio.at(c)));
}

Routine InteractionSpontaneous::say(std::shared_ptr<AudioClip> clip, double pause_after) {
  co_await game_seconds(0.1);
  audioSrc->play(clip);
  while (audioSrc->is_playing()) co_await next_frame();
  co_await game_seconds(pause_after);
}

// Listening begins only after the clip has ended and a further 0.1 s has passed, so the microphone
// is not opened over the question.
Routine InteractionSpontaneous::ask(std::shared_ptr<AudioClip> question) {
  co_await say(question, 0.1);
  InitateRecording();
}

// The clips are taken by value because the routine outlives the call and needs its own copy. Only
// the first one is played, and with none a yes resumes without the pause.
Routine InteractionSpontaneous::acknowledge(Clips clips, bool resumes) {
  if (!clips.empty()) co_await say(clips.front(), 0.5);
  if (resumes) ActivitiesManager::self()->Resume();
}

void InteractionSpontaneous::InitateRecording() { isRecording ? StopRecording() : StartRecording(); }

void InteractionSpontaneous::StartRecording() {
  isRecording = true;
  if (recording) recording->set_active(true);
  if (plugin) plugin->start_listening();
}

void InteractionSpontaneous::StopRecording() {
  log::info("stop recording");
  isRecording = false;
  if (recording) recording->set_active(false);
  if (plugin) plugin->stop_listening();
}

void InteractionSpontaneous::onActivityResult(const std::string& alternatives) {
  // The acknowledgement waits 0.1 s before its clip, so the listening stopped on the next line has
  // ended by the time it sounds.
  decide(alternatives, is_accepted);
  StopRecording();
}

void InteractionSpontaneous::ActionFeedback(const std::string& said) {
  log::info("ASR: {}", said);
  decide(said, contains_any);
}

void InteractionSpontaneous::decide(const std::string& said, PhraseTest matches) {
  if (matches(said, YesResponses.at(0))) {
    start_routine(acknowledge(YesResponsAudio, true));
  } else if (matches(said, NoResponses.at(0))) {
    // Nothing resumes the director after a no: the activity stays paused while the replay button
    // is pointed out.
    start_routine(acknowledge(NoResponsAudio, false));
    point_to_replay_button();
  }
  if (const auto trigger = FindObj::FindChildByName(find_object("Tasks"), "redoTask"))
    trigger->set_active(false);
}

}  // namespace rilobix
