#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "activities/speech/spoken_activity.h"
#include "core/speech/voice_capture.h"

namespace rilobix {

class RawImage;

// What both pronunciation activities do: show and say one word after another for the learner to repeat, and
// record the learner's voice when a control of the scene asks. An option's text lists its accepted wordings.
class WordPractice : public SpokenActivity {
 public:
  static void describe(Type<WordPractice>& type);

  void ResetActivity() override;
  void Init() override;
  void Populate() override;
  void OnClickNextButton() override;
  void OnClickPreviousButton() override;
  void StopRecording() override;

  // The first wording, without its quotes.
  static std::string GetOptionText(const ActivityOption& option);
  void SayWord(int index);
  void AssignClip(const Option& option);
  void PlayAudio(std::shared_ptr<AudioClip> clip);

  void InitateAudioRecording();
  // False when a recording is running already.
  bool StartAudioRecording();
  void StopAudioRecording();
  void SayRecording(int index);

  void on_enable() override;
  void on_disable() override;
  void on_app_quit() override;

  Ref<Button> playAudioButton;
  Ref<Button> playRecordingButton;  // its parent is shown when the word has a recording
  Ref<Label> wordText;
  Ref<RawImage> word_picture;
  Ref<AudioSource> audioS;  // plays the learner's recordings
  int minFreq = 3480;       // the longest recording, in seconds
  int maxFreq = 44100;      // its sample rate
  float showSplashTimeout = 2;

 protected:
  std::string accepted_wordings() const override;
  // Whichever word is current by then.
  void say_again_soon();
  // In real time, and not at all once the learner has left the activity.
  void after(double seconds, std::function<void()> action);
  void leave_word();

 private:
  void show_word_picture(std::shared_ptr<Texture> illustration);
  void name_recordings();
  std::filesystem::path recording_of(int index) const;
  void offer_recording();
  AudioSource& recording_source();

  VoiceCapture capture_;
  std::string AudFileName;
};

}  // namespace rilobix
