#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"

namespace rilobix {

class MicrophoneRecording;
class Player;

// Records the learner's voice into WAV files, for the component that has it as a member.
class VoiceCapture {
 public:
  struct Settings {
    std::string microphone;  // empty: the default one
    int longest_seconds = 3480;
    int rate = 44100;
  };

  bool is_recording() const { return recording_ != nullptr; }
  // Stays true from the first file on.
  bool has_saved() const { return has_saved_; }

  // False when it is already recording.
  bool start(const Settings& settings);
  // Releases the microphone, gives what was recorded to `source` if there is one, and writes it to `file`
  // plus ".wav". False when it was not recording. Throws when the file cannot be written.
  bool stop_and_save(const std::filesystem::path& file, const Ref<AudioSource>& source);

  // 20 log10 of the largest squared sample among the latest 128, so -60 is an amplitude of 0.03. It is 0
  // until there are that many.
  float level();

  // For the owner's on_app_quit: asks again to quit, once a first recording that is still running has been
  // saved. `state` ends the line that is logged about the wait.
  void delay_quit(Component& owner, float seconds_between_checks, std::string_view state) const;

 private:
  static Routine quit_once_saved(const VoiceCapture& capture, float seconds_between_checks);

  std::shared_ptr<MicrophoneRecording> recording_;
  bool has_saved_ = false;
};

// In the learner's own folder: the name, the session stamp and `subject`, joined with "_", without an
// extension. Throws when that would lead out of the folder.
std::filesystem::path learner_recording(const Player& learner, std::string_view subject);

// A file that cannot be read is logged, and nothing plays.
void play_recording(AudioSource& source, const std::filesystem::path& file);

}  // namespace rilobix
