/*
 * Checks the calls that the speech components make on the device's plugins, in their order.
 * scripted_device collects them as text in one list, which each test takes by reference before
 * loading its scene, so the calls made at the load are in it too.
 */
#include "engine/ui/controls/button.h"
#include "lesson_scene/speech/voices.h"
#include "support/scene_fixture.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using SpeechBridges = SceneTest;

TEST_F(SpeechBridges, TheVoicesMakeThePluginsCalls) {
  std::vector<std::string>& calls = scripted_device().calls;
  load(
      "objects: [{name: Voice, TTSpeech: {TTS: Bonjour}, AndroidVoice: , TextToSpeech: , WindowsVoice: {tts: "
      ".}}]");
  auto& french = component<AndroidVoice>("Voice");
  french.ChangeLanguage();
  french.ChangePitch();
  french.ChangeSpeed();
  french.SpeakTTS("un", 4);
  // An empty text makes no call. The next one is spoken female, after the male "Bonjour" of the
  // load.
  component<TTSpeech>("Voice").SpeakText("");
  component<TTSpeech>("Voice").SpeakText("deux");
  component<WindowsVoice>("Voice").ChangeLanguage();
  component<WindowsVoice>("Voice").Speak("three");
  EXPECT_THAT(calls, ElementsAre("currentActivity", "instance()", "setContext(com.rilobix.engine.Activity)",
                                 R"(SpeakLanguage("Bonjour", "male", "fr"))", R"(SetLang("FR"))",
                                 "Pitch = 0.6", "Speed = 0.5", R"(speakOut("un", 1.0, 4))",
                                 R"(SpeakLanguage("deux", "female", "fr"))", R"(SetLang("UK"))",
                                 R"(TTSMEWithCallBack("three", "Voice", "OnError"))"));

  // One message posted to the object by name gives two showMessage calls.
  post_message("Voice", "OnError", "No voice");
  frames(2);
  EXPECT_EQ(std::ranges::count(calls, R"(showMessage("No voice"))"), 2);
}

TEST_F(SpeechBridges, TheRecognitionButtonOpensThePromptForTheCamera) {
  std::vector<std::string>& calls = scripted_device().calls;
  load("objects: [{name: Microphone, Button: , AndroidRecognition: }]");
  // The scene gives the button no handler, so the component hooks itself to the Button beside it.
  // The settings come before the prompt.
  component<Button>("Microphone").click();
  EXPECT_THAT(calls,
              ElementsAre(R"(setReturnObject("Main Camera"))", R"(setLanguage("fr_FR"))", "setMaxResults(3)",
                          R"(changeQuestion("Rilo and Bix are listening..."))", "promptSpeechInput()"));
}

}  // namespace
}  // namespace rilobix
