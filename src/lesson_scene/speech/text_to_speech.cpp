/*
 * Passes speech requests to a Java plugin object and keeps its own copies of language, pitch and
 * speed for the getters. The calls go through plugin(), which fetches the object at first use and
 * keeps it. Speak gives the plugin name() and "OnError" as the way back for errors; OnError then
 * runs the stored callback and shows the message.
 */
#include "lesson_scene/speech/text_to_speech.h"

#include <array>
#include <utility>

#include "engine/device/android.h"
#include "engine/scene/type.h"

namespace rilobix {

void TextToSpeech::describe(Type<TextToSpeech>& type) {
  type.operation("SetLanguage", &TextToSpeech::SetLanguage)
      .operation("SetPitch", &TextToSpeech::SetPitch)
      .operation("SetSpeed", &TextToSpeech::SetSpeed)
      .operation("OnError", &TextToSpeech::OnError)
      .operation("ShowToast", &TextToSpeech::ShowToast);
}

// Reaches the plugin at once, unlike the default constructor, which leaves that to the first call.
TextToSpeech::TextToSpeech(Locale language) { SetLanguage(language); }

TextToSpeech::TextToSpeech(Locale language, float speed, float pitch) : TextToSpeech(language) {
  SetPitch(pitch);
  SetSpeed(speed);
}

const JavaObject& TextToSpeech::plugin() {
  if (!TTSExample) {
    const JavaObject activity = android::current_activity();
    TTSExample = std::get<JavaObject>(JavaObject(android::kTextToSpeechClass).call("instance"));
    // The context is set before the object is handed out, so it precedes every other call made
    // through plugin().
    TTSExample->call("setContext", {activity});
  }
  return *TTSExample;
}

void TextToSpeech::SetLanguage(Locale language) {
  constexpr std::array kNames = {"UK", "US", "FR"};
  // The names stand in the order of Locale: FR is 2 and gives "FR". A value outside the list
  // throws, and language_ then keeps its old value, being set last.
  plugin().call("SetLang", {kNames.at(static_cast<std::size_t>(language))});
  language_ = language;
}

void TextToSpeech::SetPitch(float pitch) {
  pitch_ = pitch;
  plugin().set_field("Pitch", pitch);
}

void TextToSpeech::SetSpeed(float speed) {
  speed_ = speed;
  plugin().set_field("Speed", speed);
}

void TextToSpeech::Speak(const std::string& toSay, OnErrorCallbackHandler callback) {
  // Stored before the call, so that an error raised during it meets the new callback. There is one
  // slot: a second Speak replaces the callback of the first.
  on_error_ = std::move(callback);
  plugin().call("TTSMEWithCallBack", {toSay, name(), "OnError"});
}

void TextToSpeech::speak_or_toast(const std::string& toSay) {
  Speak(toSay, [this](const std::string& error) { ShowToast(error); });
}

void TextToSpeech::SpeakLanguage(const std::string& toSay, const std::string& gender) {
  // The language is fixed here, whatever SetLanguage was given.
  plugin().call("SpeakLanguage", {toSay, gender, "fr"});
}

void TextToSpeech::SpeakTTS(const std::string& toSay, int uttId) {
  plugin().call("speakOut", {toSay, 1.f, uttId});
}

void TextToSpeech::OnError(const std::string& error) {
  // A copy, since the callback may speak again and so replace itself.
  if (const OnErrorCallbackHandler callback = on_error_; callback && !error.empty()) callback(error);
  // Also reached with an empty error, which the callback is not told of.
  ShowToast(error);
}

void TextToSpeech::ShowToast(const std::string& msg) {
  // The lambda holds copies of the handle and the text, as it may run after this method has
  // returned. plugin() itself is still called on the caller's thread.
  android::run_on_ui_thread([plugin = plugin(), msg] { plugin.call("showMessage", {msg}); });
}

}  // namespace rilobix
