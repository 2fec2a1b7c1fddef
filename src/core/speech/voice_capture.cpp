/*
 * A recording lives in recording_ from start to stop_and_save, and a detached task drains it once
 * a second meanwhile. stop_and_save takes the object out of the member, turns it into a clip for
 * the source and the disk, and so also ends the task and makes start possible again. delay_quit
 * looks at recording_ and has_saved_ to choose between doing nothing, requesting a quit at once
 * and polling until the first file is written.
 */
#include "core/speech/voice_capture.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/audio/microphone.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/lifecycle.h"

namespace rilobix {
namespace {

// The microphone would otherwise go on piling up sound after the recording is full.
Task collect_regularly(std::weak_ptr<MicrophoneRecording> recording) {
  // The task holds only a weak pointer, and the locked one is gone before the wait, so it never
  // keeps a finished recording alive. It ends at its first check after the recording is released.
  while (!recording.expired()) {
    recording.lock()->captured();
    co_await real_seconds(1);
  }
}

}  // namespace

bool VoiceCapture::start(const Settings& settings) {
  if (recording_) return false;
  recording_ =
      std::make_shared<MicrophoneRecording>(settings.microphone, settings.longest_seconds, settings.rate);
  log::info("Recording started.");
  detach(collect_regularly(recording_));
  return true;
}

bool VoiceCapture::stop_and_save(const std::filesystem::path& file, const Ref<AudioSource>& source) {
  if (!recording_) return false;
  log::info("Recording stopped.");
  // The exchange empties recording_ before finish runs, so is_recording is already false if a
  // later step throws. The clip is named after the last part of the path alone.
  const auto clip = AudioClip::from_sound(file.filename(), std::exchange(recording_, nullptr)->finish());
  if (source) source->set_clip(clip);
  write_wav(file, clip->sound());
  // Set after the write, so a file that could not be written does not count as saved.
  has_saved_ = true;
  return true;
}

float VoiceCapture::level() {
  constexpr std::size_t kWindow = 128;
  if (!recording_) return 0;
  const std::span<const float> samples = recording_->captured().samples;
  // Also guards last(), which needs at least kWindow samples.
  if (samples.size() <= kWindow) return 0;
  float largest = 0;
  for (const float sample : samples.last(kWindow)) largest = std::max(largest, sample * sample);
  // The samples are already squared, so an amplitude of 0.1 gives 0.01 and a level of -40. A
  // window of zeros gives minus infinity.
  return 20 * std::log10(largest);
}

void VoiceCapture::delay_quit(Component& owner, float seconds_between_checks, std::string_view state) const {
  if (has_saved_) return;
  if (!recording_) return lifecycle().request_quit();
  log::info("Quit: save False{}", state);
  owner.start_routine(quit_once_saved(*this, seconds_between_checks));
}

// The routine ends with the owner, so the reference holds.
Routine VoiceCapture::quit_once_saved(const VoiceCapture& capture, float seconds_between_checks) {
  while (!capture.has_saved_) {
    co_await game_seconds(seconds_between_checks);
    log::info("Waited for {} seconds, and it's now {}", seconds_between_checks, app_clock().game_time());
  }
  lifecycle().request_quit();
}

std::filesystem::path learner_recording(const Player& learner, std::string_view subject) {
  const std::string& name = learner.playerName;
  const std::string& stamp = learner.fileName;
  const std::string file = fmt::format("{}_{}_{}", name, stamp, subject);
  // The check is made on the joined name, so it covers the learner's name, the stamp and the
  // subject together.
  if (!files::is_plain_name(file)) throw Error("a recording cannot be named \"{}\"", file);
  return SaveSystem::recordings_folder(name) / file;
}

void play_recording(AudioSource& source, const std::filesystem::path& file) {
  try {
    source.play(AudioClip::from_file(file));
  } catch (const Error& failure) {
    log::error("{}", failure.what());
  }
}

}  // namespace rilobix
