/*
 * Maps the calls of a text-to-speech plugin onto one Speaker that is shared through the desktop
 * state. Language, pitch and speed are settings that stay on that speaker from call to call, and
 * the calls that speak take their voice from there or bring their own.
 */
#include "desktop/speech/speech_output.h"

#include <algorithm>
#include <map>

#include "desktop/desktop_state.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/worker.h"
#include "engine/device/android.h"
#include "engine/device/device.h"
#include "engine/scene/routine.h"

namespace rilobix {
namespace {

// Made on first use, so a run that never speaks or sets a voice creates none here.
Speaker& speaker() {
  std::optional<Speaker>& speaker = desktop_state().speaker;
  if (!speaker) speaker.emplace();
  return *speaker;
}

// Throws for an unknown locale before anything is assigned, so SetLang then leaves the earlier
// voice in place.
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
    // The suffix picks an eSpeak voice variant: "fr" with "female" gives "fr+f3", and with
    // anything else "fr+m3". The language set by SetLang is neither used nor changed.
    speaker().say({call.string(0), call.string(2) + (call.string(1) == "female" ? "+f3" : "+m3")});
  });
  define("speakOut", [](const JavaCall& call) {
    // A value of 1.7 is passed on as 1 and a negative one as 0; TTSMEWithCallBack passes 1 in the
    // same place.
    speaker().say({call.string(0), speaker().voice.name, std::clamp(call.argument<float>(1), 0.f, 1.f)});
  });
}

}  // namespace rilobix
