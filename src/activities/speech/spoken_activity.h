#pragma once

#include <optional>
#include <string>

#include "activities/activity.h"
#include "lesson_scene/speech/speech_services.h"

namespace rilobix {

// What the exercises that are answered aloud share: the microphone button, the listening, and the verdict.
class SpokenActivity : public Activity {
 public:
  static void describe(Type<SpokenActivity>& type);

  virtual void onClickMicro();
  // Only the display stops; a scene binds StopListening beside it to stop the recogniser.
  virtual void OnClickStopMicro() { StopRecording(); }
  // Back from the listening display.
  virtual void StopRecording() { show_listening(false); }
  void StopListening();

  // Replies of the speech prompt and the recogniser.
  virtual void onActivityResult(const std::string& alternatives);
  void OnError(const std::string& code);

  void on_disable() override;

  Ref<Button> openMicButton;
  Ref<Object> microInputAnimation;  // shown while listening; a tap on it stops
  bool offline = true;              // the on-device recogniser, instead of the speech prompt

 protected:
  // Separated by ";".
  virtual std::string accepted_wordings() const = 0;

  void obtain_recognizer();
  void wire_microphone();
  // So that words meant for one item are not held against the next.
  void cancel_listening();

 private:
  void show_listening(bool listening);

  std::optional<SpeechRecognizer> plugin;
};

}  // namespace rilobix
