#pragma once

#include <string>

#include "lesson_scene/speech/text_to_speech.h"

namespace rilobix {

class Label;
class SkinnedMeshRenderer;

// Fixed settings over a TextToSpeech, for the controls of a scene.
class VoiceFront : public Component {
 public:
  static void describe(Type<VoiceFront>& type);

  Ref<TextToSpeech> tts;

  void Speak(const std::string& msgToSay) { tts->speak_or_toast(msgToSay); }
  void ChangeSpeed() { tts->SetSpeed(0.5f); }
  void ChangePitch() { tts->SetPitch(0.6f); }
  virtual void ChangeLanguage() = 0;
};

// The French front, over the TextToSpeech of its own object.
class AndroidVoice : public VoiceFront {
 public:
  static void describe(Type<AndroidVoice>& type);

  void SpeakText(const std::string& msgToSay, const std::string& gender) { SpeakLanguage(msgToSay, gender); }
  void SpeakLanguage(const std::string& msgToSay, const std::string& gender) {
    tts->SpeakLanguage(msgToSay, gender);
  }
  void SpeakTTS(const std::string& msgToSay, int uttId) { tts->SpeakTTS(msgToSay, uttId); }
  void ChangeLanguage() override { tts->SetLanguage(TextToSpeech::Locale::FR); }

 private:
  // Not at the start, when a TTSpeech beside it may already have spoken.
  void on_create() override { tts = object().get<TextToSpeech>(); }
};

// The English front.
class WindowsVoice : public VoiceFront {
 public:
  static void describe(Type<WindowsVoice>& type);

  void ChangeLanguage() override { tts->SetLanguage(TextToSpeech::Locale::UK); }
};

// Speaks texts through the AndroidVoice of its object, and moves a mascot's mouth to what is heard.
class TTSpeech : public Component {
 public:
  static void describe(Type<TTSpeech>& type);

  std::string TTS;  // spoken at the start
  Ref<SkinnedMeshRenderer> RiloSkinnedMeshRenderer;
  Ref<SkinnedMeshRenderer> BixSkinnedMeshRenderer;

  void Speak();
  void SpeakText(const std::string& txt);
  void SpeakTextInput(const Ref<Label>& input);
  // One pose: the named mascot's mouth follows the sound, and the other one smiles.
  void AvatarSpeak(const std::string& avatar);

 private:
  void on_start() override { Speak(); }
};

}  // namespace rilobix
