/*
 * Connects a scene's texts and controls to the speech bridge and the mascots' mouths. TTSpeech
 * drops empty texts and passes the others to the AndroidVoice of its object, which ends in
 * TextToSpeech::SpeakLanguage. The mouths are independent of that: AvatarSpeak sets one pose from
 * the current loudness, so it must be called repeatedly to follow the sound.
 */
#include "lesson_scene/speech/voices.h"

#include "engine/base/text.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/face/mouth.h"

namespace rilobix {

void VoiceFront::describe(Type<VoiceFront>& type) {
  type.field("tts", &VoiceFront::tts)
      .operation("Speak", &VoiceFront::Speak)
      .operation("ChangeSpeed", &VoiceFront::ChangeSpeed)
      .operation("ChangePitch", &VoiceFront::ChangePitch)
      .operation("ChangeLanguage", &VoiceFront::ChangeLanguage);
}

// Takes over the field and operations of VoiceFront. ChangeLanguage is virtual, so the inherited
// operation still runs this class's override.
void AndroidVoice::describe(Type<AndroidVoice>& type) { type.base<VoiceFront>(); }

void WindowsVoice::describe(Type<WindowsVoice>& type) { type.base<VoiceFront>(); }

void TTSpeech::describe(Type<TTSpeech>& type) {
  type.field("TTS", &TTSpeech::TTS)
      .field("RiloSkinnedMeshRenderer", &TTSpeech::RiloSkinnedMeshRenderer)
      .field("BixSkinnedMeshRenderer", &TTSpeech::BixSkinnedMeshRenderer)
      .operation("Speak", &TTSpeech::Speak)
      .operation("SpeakText", &TTSpeech::SpeakText)
      .operation("SpeakTextInput", &TTSpeech::SpeakTextInput)
      .operation("AvatarSpeak", &TTSpeech::AvatarSpeak);
}

void TTSpeech::Speak() {
  // The TTS field is spoken as "male", while texts handed to SpeakText are spoken as "female".
  if (!TTS.empty()) object().get<AndroidVoice>()->SpeakLanguage(TTS, "male");
}

void TTSpeech::SpeakText(const std::string& txt) {
  if (!txt.empty()) object().get<AndroidVoice>()->SpeakText(txt, "female");
}

// Reads the label at the moment of the call; an empty one says nothing, as SpeakText drops it.
void TTSpeech::SpeakTextInput(const Ref<Label>& input) { SpeakText(input->text()); }

void TTSpeech::AvatarSpeak(const std::string& avatar) {
  // The name only has to contain the mascot's. Rilo is tested first, so "Rilo and Bix" moves
  // Rilo's mouth, and a name with neither leaves both faces as they are.
  if (text::contains(avatar, "Rilo")) {
    shape_mouths_of_pair(*RiloSkinnedMeshRenderer, *BixSkinnedMeshRenderer, heard_loudness());
  } else if (text::contains(avatar, "Bix")) {
    shape_mouths_of_pair(*BixSkinnedMeshRenderer, *RiloSkinnedMeshRenderer, heard_loudness());
  }
}

}  // namespace rilobix
