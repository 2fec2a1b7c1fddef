#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/device/java.h"
#include "engine/scene/component.h"

namespace rilobix {

// The bridge to the device's text-to-speech service, which it reaches at first use.
class TextToSpeech : public Component {
 public:
  enum class Locale { UK, US, FR };
  using OnErrorCallbackHandler = std::function<void(const std::string& error)>;

  static void describe(Type<TextToSpeech>& type);

  TextToSpeech() = default;
  explicit TextToSpeech(Locale language);
  TextToSpeech(Locale language, float speed, float pitch);

  Locale Language() const { return language_; }
  float Pitch() const { return pitch_; }
  float Speed() const { return speed_; }
  void SetLanguage(Locale language);
  // 1 is the voice's own.
  void SetPitch(float pitch);
  void SetSpeed(float speed);

  // In the language that was set.
  void Speak(const std::string& toSay, OnErrorCallbackHandler callback);
  // Speaks, and shows an error once more.
  void speak_or_toast(const std::string& toSay);
  // In French.
  void SpeakLanguage(const std::string& toSay, const std::string& gender);
  void SpeakTTS(const std::string& toSay, int uttId);

  void OnError(const std::string& error);
  void ShowToast(const std::string& msg);

 private:
  const JavaObject& plugin();

  std::optional<JavaObject> TTSExample;
  Locale language_ = Locale::UK;
  float pitch_ = 1;
  float speed_ = 1;
  OnErrorCallbackHandler on_error_;
};

}  // namespace rilobix
