#pragma once

#include <string>

#include "desktop/speech/espeak.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/worker.h"
#include "engine/device/device.h"
#include "engine/scene/routine.h"

namespace rilobix {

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

}  // namespace rilobix
