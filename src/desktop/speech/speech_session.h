#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/speech/hearing.h"
#include "engine/audio/microphone.h"
#include "engine/scene/component.h"

namespace rilobix {

class InputField;
class Label;

struct SpeechRequest {
  std::string receiver;
  int max_results = 1;
  // The speech prompt shows itself with this question, and waits as long as it takes. Without one it is the
  // on-device recogniser, which is not seen and gives up after a while.
  std::optional<std::string> question;
  bool continuous = false;
};

// The phrases that can be recognised in the active scene.
Phrases scene_vocabulary();

// One listening, from the request to its reply, on the root of prefabs/device/speech_session. Where there is
// no microphone or no recogniser, the learner types the answer instead. It ends with its scene.
class SpeechSession : public Component {
 public:
  static void describe(Type<SpeechSession>& type);

  Ref<Object> panel;
  Ref<Object> listening_page;
  Ref<Label> question;
  Ref<Object> level_meter;  // swells with the sound
  Ref<Object> typing_page;
  Ref<InputField> typed_answer;

  void begin(SpeechRequest request);
  const SpeechRequest& request() const { return request_; }

  // Answers what was said until now, if anything.
  void stop();
  void cancel() { object().destroy_now(); }
  void switch_to_typing();
  void submit_typed();

  void on_frame() override;

 private:
  void capture();
  void follow_recognition();
  void give_up();
  void reply(Phrases alternatives);
  void show_panel(bool typing);

  SpeechRequest request_;
  std::unique_ptr<MicrophoneStream> microphone_;
  std::optional<Hearing> hearing_;  // none while typing
  double deadline_ = 0;             // in game time, so that a pause does not use it up
  bool heard_any_sound_ = false;
};

}  // namespace rilobix
