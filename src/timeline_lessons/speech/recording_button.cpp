/*
 * Records the learner through a button and ends the recording after a stretch of silence.
 * `InitateAudioRecording` works as a switch, `StartAudioRecording` fixes the file name and the
 * start of the silence count, and each call of `CustomUpdate` compares the current level with the
 * threshold. A stop by button, by silence or by disabling the component goes through
 * `StopAudioRecording`, which saves under the name chosen at the start.
 */
#include "timeline_lessons/speech/recording_button.h"

#include "core/learner/player.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "lesson_scene/mascots/direction.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/speech/answer_checker.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

namespace {

constexpr float kSilenceLevel = -60;

}  // namespace

void DictationHandler::describe(Type<DictationHandler>& type) {
  using Self = DictationHandler;
  type.field("Icon", &Self::Icon)
      .field("stopped", &Self::stopped)
      .field("MicroText", &Self::MicroText)
      .field("recording", &Self::recording)
      .field("audio", &Self::audio)
      .field("minFreq", &Self::minFreq)
      .field("maxFreq", &Self::maxFreq)
      .field("ThresholdSil", &Self::ThresholdSil)
      .field("showSplashTimeout", &Self::showSplashTimeout)
      .operation("InitateAudioRecording", &Self::InitateAudioRecording)
      .operation("StartAudioRecording", &Self::StartAudioRecording)
      .operation("StopAudioRecording", &Self::StopAudioRecording)
      .operation("CustomUpdate", &Self::CustomUpdate)
      .operation("TaskOnClick", [](Self&) {});
}

void DictationHandler::InitateAudioRecording() {
  // A false result also comes from a capture that did not start. The stop is then harmless, since
  // it returns at once when nothing is recording.
  if (!StartAudioRecording()) StopAudioRecording();
}

bool DictationHandler::StartAudioRecording() {
  if (capture_.is_recording()) return false;
  if (!audio) audio = voice_source();
  const std::string& step = NextScript::self()->current_step()->name();
  // For a step "Intro" at place 2 the name is "Intro_2_mic". A repeat of the same word asks for
  // the same name, because a wrong answer does not move `compteur`.
  AudFileName = learner_recording(*Player::self(),
                                  fmt::format("{}_{}_mic", step, KeywordScript::of_camera()->compteur));
  set_shown(MicroText, false);
  // Silence counts from the start, so a learner who never speaks is also stopped after
  // `ThresholdSil` seconds.
  TimeSil = app_clock().game_time();
  return capture_.start({.longest_seconds = minFreq, .rate = maxFreq});
}

void DictationHandler::StopAudioRecording() {
  // `on_disable` calls this whether or not a recording runs, so an idle stop must change nothing.
  if (!capture_.is_recording()) return;
  set_shown(recording, false);
  if (Icon) Icon->sprite = stopped;
  set_shown(MicroText, true);
  capture_.stop_and_save(AudFileName, audio);
}

void DictationHandler::CustomUpdate() {
  log::info("isAudioRecording: {}", capture_.is_recording() ? "True" : "False");
  if (capture_.is_recording()) DetectSilenceToStop();
}

void DictationHandler::DetectSilenceToStop() {
  const float level = LevelMax();
  const bool long_enough = app_clock().game_time() >= TimeSil + ThresholdSil;
  log::info("Detecting Silence: {:g} DetectedSilence? {}", level, long_enough ? "True" : "False");
  log::info("{} - Micro level: {:g}", level < kSilenceLevel ? "Silence" : "Talking", level);
  // A level exactly at the limit counts as a voice. With a threshold of 2, a voice heard at time
  // 15 puts off the stop to the first quiet check at 17 or later.
  if (level >= kSilenceLevel) {
    TimeSil = app_clock().game_time();
  } else if (long_enough) {
    StopAudioRecording();
  }
}

void DictationHandler::on_disable() {
  StopAudioRecording();
  log::info("Disable: save {}, allow False", capture_.has_saved() ? "True" : "False");
}

void DictationHandler::on_app_quit() { capture_.delay_quit(*this, showSplashTimeout, ", allow False"); }

}  // namespace rilobix
