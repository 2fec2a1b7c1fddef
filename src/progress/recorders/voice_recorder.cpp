/*
 * Records the learner's voice through a VoiceCapture, with one button that toggles between start
 * and stop. The path is fixed when a recording starts and kept until it is saved, so a scene
 * change in between does not alter it. Disabling the component stops and saves too.
 */
#include "progress/recorders/voice_recorder.h"

#include "core/learner/player.h"
#include "engine/audio/microphone.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "progress/recorders/recording.h"

namespace rilobix {
namespace {

const char* spelled(bool value) { return value ? "True" : "False"; }

}  // namespace

void AudioRecord::describe(Type<AudioRecord>& type) {
  type.base<AndroidUtils>()
      .field("user", &AudioRecord::user)
      .field("Microphonedevices", &AudioRecord::Microphonedevices)
      .field("showSplashTimeout", &AudioRecord::showSplashTimeout)
      .operation("OnRecButtonClick", &AudioRecord::OnRecButtonClick)
      .operation("StartRecording", &AudioRecord::StartRecording)
      .operation("StopRecording", &AudioRecord::StopRecording)
      .operation("CreateDirectory", &AudioRecord::CreateDirectory);
}

void AudioRecord::on_create() { keep_with_learner(*this, user); }

void AudioRecord::OnRecButtonClick() {
  if (IsRecording()) return StopRecording();
  StartRecording();
}

bool AudioRecord::StartRecording() {
  if (IsRecording()) return false;
  const std::vector<std::string> names = microphones().names();
  // The first microphone is 0, so an empty list throws even for the default. The check comes
  // before the path is replaced.
  if (Microphonedevices < 0 || Microphonedevices >= std::ssize(names))
    throw Error("there is no microphone number {}", Microphonedevices);
  AudFileName = session_capture(learner_in(user), "_mic");
  return capture_.start({.microphone = names[Microphonedevices]});
}

void AudioRecord::StopRecording() { capture_.stop_and_save(AudFileName, object().get<AudioSource>()); }

void AudioRecord::on_disable() {
  guarded(this, [this] { StopRecording(); });
  log::info("Disable: save {}, allow {}", spelled(savedAudio()), spelled(allowQuitting));
}

// The flag turns true only if nothing was saved and nothing is being recorded. It goes no further
// than the text handed on here.
void AudioRecord::on_app_quit() {
  if (!savedAudio() && !IsRecording()) allowQuitting = true;
  capture_.delay_quit(*this, showSplashTimeout, fmt::format(", allow {}", spelled(allowQuitting)));
}

// Takes the folder by value, because the routine goes on after the caller's argument may be gone.
Routine AudioRecord::_CreateDirectory(std::filesystem::path folder) {
  co_await next_frame();
  std::filesystem::create_directories(folder);
  co_await next_frame();
}

}  // namespace rilobix
