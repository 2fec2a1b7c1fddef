#include "desktop/speech/speech_output.h"

#include <algorithm>
#include <map>

#include "desktop/speech/espeak.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/worker.h"
#include "engine/device/android.h"
#include "engine/device/device.h"
#include "engine/scene/routine.h"

namespace rilobix {
namespace {

struct Utterance {
  std::string text;
  std::string voice;
  float volume = 1;
  // Who hears of a failure; it is logged in any case.
  std::string error_object;
  std::string error_method;
};

// Says one thing at a time: a new text cuts off the one before.
class Speaker {
 public:
  espeak::Voice voice{.name = "en-gb"};

  void say(Utterance utterance) {
    preparing_.stop();
    mixer().stop(playing_);
    preparing_ = detach(prepare_and_play(std::move(utterance)));
  }

 private:
  Task prepare_and_play(Utterance utterance) {
    const espeak::Voice chosen{utterance.voice, voice.pitch, voice.speed};
    std::future<Sound> sound =
        worker_.submit([text = utterance.text, chosen] { return espeak::speak(text, chosen); });
    while (!is_ready(sound)) co_await next_frame();
    try {
      playing_ =
          mixer().play(AudioClip::from_sound(utterance.text, sound.get()), {.volume = utterance.volume});
    } catch (const Error& failure) {
      log::warning("Text to speech: {}", failure.what());
      if (!utterance.error_object.empty())
        post_message(utterance.error_object, utterance.error_method, failure.what());
    }
  }

  Worker worker_;
  Running preparing_;
  Mixer::VoiceId playing_ = 0;
};

Speaker& speaker() { return service<Speaker>(); }

std::string voice_of_locale(const std::string& locale) {
  static const std::map<std::string, std::string> kVoices = {{"UK", "en-gb"}, {"US", "en-us"}, {"FR", "fr"}};
  if (!kVoices.contains(locale)) throw Error("there is no voice for \"{}\"", locale);
  return kVoices.at(locale);
}

}  // namespace

void define_speech_output(Device& device) {
  const auto define = [&](const char* member, auto action) {
    device.define_action(android::kTextToSpeechClass, member, action);
  };
  device.define_function(android::kTextToSpeechClass, "instance",
                         [](const JavaCall& call) { return call.target; });
  define("setContext", [](const JavaCall&) {});
  define("SetLang", [](const JavaCall& call) { speaker().voice.name = voice_of_locale(call.string(0)); });
  define("Pitch", [](const JavaCall& call) { speaker().voice.pitch = call.argument<float>(0); });
  define("Speed", [](const JavaCall& call) { speaker().voice.speed = call.argument<float>(0); });
  define("showMessage", [&device](const JavaCall& call) { device.show_toast(call.string(0)); });
  define("TTSMEWithCallBack", [](const JavaCall& call) {
    speaker().say({call.string(0), speaker().voice.name, 1, call.string(1), call.string(2)});
  });
  define("SpeakLanguage", [](const JavaCall& call) {
    speaker().say({call.string(0), call.string(2) + (call.string(1) == "female" ? "+f3" : "+m3")});
  });
  define("speakOut", [](const JavaCall& call) {
    speaker().say({call.string(0), speaker().voice.name, std::clamp(call.argument<float>(1), 0.f, 1.f)});
  });
}

}  // namespace rilobix
