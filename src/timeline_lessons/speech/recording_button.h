#pragma once

#include <filesystem>
#include <memory>

#include "core/speech/voice_capture.h"

namespace rilobix {

class Image;
class Texture;

// A microphone button that records the learner into their own folder, one file for each step and word.
class DictationHandler : public Component {
 public:
  static void describe(Type<DictationHandler>& type);

  // Starts or stops.
  void InitateAudioRecording();
  // False when it is already recording.
  bool StartAudioRecording();
  void StopAudioRecording();
  // One check for silence, which stops the recording once it has lasted. A scene has to call it.
  void CustomUpdate();
  void DetectSilenceToStop();
  float LevelMax() { return capture_.level(); }

  void on_disable() override;
  void on_app_quit() override;

  Ref<Image> Icon;  // gets `stopped` at each stop
  std::shared_ptr<Texture> stopped;
  Ref<Object> MicroText;   // hidden while it records
  Ref<Object> recording;   // hidden at each stop
  Ref<AudioSource> audio;  // gets the recording; by default that of "Tasks"
  int minFreq = 3480;      // the longest recording, in seconds
  int maxFreq = 44100;     // the sampling rate
  float ThresholdSil = 2;  // seconds
  float showSplashTimeout = 2;

 private:
  VoiceCapture capture_;
  std::filesystem::path AudFileName;
  double TimeSil = 0;  // the game time of the start, or of the last check that heard a voice
};

}  // namespace rilobix
