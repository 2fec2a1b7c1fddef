#pragma once

#include <filesystem>

#include "core/speech/voice_capture.h"
#include "progress/recorders/android_utils.h"

namespace rilobix {

// Records the learner's voice into WAV files of the gallery, across scenes.
class AudioRecord : public AndroidUtils {
 public:
  void OnRecButtonClick();
  // False when it is already recording. Throws when there is no such microphone.
  bool StartRecording();
  void StopRecording();
  bool IsRecording() const { return capture_.is_recording(); }
  bool savedAudio() const { return capture_.has_saved(); }

  // Scenes may bind it, but recordings make their own folders.
  void CreateDirectory(const std::string& /*folder*/) {}
  static Routine _CreateDirectory(std::filesystem::path folder);

  Ref<Player> user;
  int Microphonedevices = 0;  // a place in the list of microphones
  float showSplashTimeout = 2;

  static void describe(Type<AudioRecord>& type);

 private:
  void on_create() override;
  void on_disable() override;
  void on_app_quit() override;

  VoiceCapture capture_;
  std::filesystem::path AudFileName;  // without the extension
  bool allowQuitting = false;
};

}  // namespace rilobix
