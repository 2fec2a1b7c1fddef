/*
 * Speaks synthesised French into a simulated microphone and checks what the recogniser answers. A
 * test usually writes the phrases to choose from, starts listening, speaks, and then takes the
 * answer, which reaches a component on an object that the recogniser knows by name. Recognition
 * goes on in other threads, so waits for an answer let real time pass between checks. Other tests
 * cover models with odd files, the voices workshop and, on bare samples, the detection of an
 * utterance.
 */
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "desktop/speech/espeak.h"
#include "desktop/speech/phrase_recognizer.h"
#include "desktop/speech/speech_session.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/mixer.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/type.h"
#include "lesson_scene/speech/speech_services.h"
#include "support/journey.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// The prefixes tell which operation delivered a reply, so one list checks both the text and the
// way it came.
class Replies : public Component {
 public:
  static void describe(Type<Replies>& type) {
    type.operation("OnResult", [](Replies& self, std::string text) { self.all.push_back(text); })
        .operation("onActivityResult",
                   [](Replies& self, std::string text) { self.all.push_back("prompt " + text); })
        .operation("OnError", [](Replies& self, std::string code) { self.all.push_back("error " + code); });
  }
  std::vector<std::string> all;
};

class DesktopSpeech : public Journey {
 protected:
  DesktopSpeech() { microphone().connected = true; }

  static SimulatedMicrophones& microphone() { return audio_state().simulated_microphones; }
  static void say(std::string_view phrase) { microphone().say(espeak::speak(phrase, {.speed = 0.9f})); }

  void know(std::string_view phrases) {
    std::filesystem::create_directory(content.path() / "speech");
    files::write(content.path() / "speech/course.txt", phrases);
  }

  // The other threads need real time.
  void work_until(std::string_view what, const std::function<bool()>& condition) {
    const auto done = [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return condition();
    };
    wait_until(what, done, 300);
  }

  // Takes the first reply and empties the list, so that the next call waits for a new one. Replies
  // that came together with the first are dropped.
  std::string reply() {
    work_until("a reply", [&] { return !replies->all.empty(); });
    return std::exchange(replies->all, {}).front();
  }

  Ref<Replies> replies = Object::create("Asker").add<Replies>();
  // The name is the only tie to the object above, so the two must match.
  SpeechRecognizer recognizer = SpeechRecognizer::for_french_answers("Asker");
};

TEST_F(DesktopSpeech, SynthesisedFrenchIsRecognisedAmongTheLessonsPhrases) {
  know(assets().load<TextAsset>("speech/M1_L2")->text + "\n" +
       assets().load<TextAsset>("speech/M1_L3")->text);
  for (const std::string phrase : {"le soleil", "Je mange une pomme"}) {
    recognizer.start_listening();
    seconds(0.3);
    say(phrase);
    // Homophones may follow the phrase after a "~", so only the start is compared.
    EXPECT_THAT(reply(), StartsWith(phrase));
  }
  open_speech_prompt("Asker", 1);
  say("merci beaucoup");
  seconds(0.3);
  EXPECT_TRUE(shows_text("Rilo and Bix are listening..."));
  screenshot("speech_prompt");
  EXPECT_EQ(reply(), "prompt Merci beaucoup !");
  EXPECT_FALSE(find_component<SpeechSession>());
}

TEST_F(DesktopSpeech, StoppingAnswersWhatWasSaidAndCancellingDoesNot) {
  know("le soleil\nune maison\noui\nnon\nle soleils\n");
  // The cancelled round comes first: had it been answered, "une maison" would head the list and
  // `reply` would return it instead of the second round's phrase.
  for (const bool cancels : {true, false}) {
    recognizer.start_listening();
    say(cancels ? "une maison" : "le soleil");
    seconds(0.8);
    cancels ? recognizer.cancel() : recognizer.stop_listening();
    seconds(1);
  }
  EXPECT_EQ(reply(), "le soleil~le soleils") << "with its homophone";
}

TEST_F(DesktopSpeech, WhatIsSaidWhileTheAppIsHiddenIsNoAnswer) {
  // Both phrases spoken below are in the list, so the one said while hidden would be recognised if
  // it were heard, and would be the first reply.
  know("le soleil\nje mange une pomme\noui\nnon\n");
  recognizer.start_listening();
  seconds(0.3);
  lifecycle().set_in_background(true);
  frames();
  say("le soleil");
  seconds(3);
  lifecycle().set_in_background(false);
  seconds(0.3);
  say("je mange une pomme");
  EXPECT_THAT(reply(), StartsWith("je mange une pomme"));
}

TEST_F(DesktopSpeech, NoiseAndABadLanguageAreErrors) {
  know("oui\nnon\n");
  recognizer.start_listening();
  microphone().say(tone(300, 0.002));
  EXPECT_EQ(reply(), "error 0");
  recognizer.set_language("French!");
  recognizer.start_listening();
  EXPECT_EQ(reply(), "error 1");
}

TEST_F(DesktopSpeech, AMutedMicrophoneOrAMissingModelLeadsToTheTextField) {
  override_setting("RILOBIX_SPEECH_MODEL", content.path());
  for (const bool speaks : {false, true}) {
    recognizer.start_listening();
    if (speaks) say("bonjour");
    work_until("the text field", [] { return can_tap("Typed Answer"); });
    type("oui~non");
    // "~" separates the alternatives within a reply, so a typed one must arrive as a space, or
    // "oui~non" would read as two answers.
    press(Key::kEnter);
    EXPECT_EQ(reply(), "oui non");
  }
  EXPECT_TRUE(logged.contains("lacks an acoustic model"));
}

TEST_F(DesktopSpeech, AnotherModelBringsItsOwnDictionary) {
  const auto folder = content.path() / "model";
  std::filesystem::copy(SpeechModel("").acoustic_folder(), folder);
  files::write(folder / "words.dict", "j' ZH\nai EY\nai(2) EH\nchaud SH OW\nmaison M EH Z AO\n");
  // Case, the curly apostrophe and the "!" do not matter. "j'" has one entry, "ai" two and "chaud"
  // one, which makes 1 x 2 x 1 = 2 pronunciations; "froid" has no entry, so its phrase gets none.
  EXPECT_THAT(SpeechModel(folder).pronounce({"J’ai chaud !", "j'ai froid"}),
              ElementsAre(ElementsAre("ZH EY SH OW", "ZH EH SH OW"), ElementsAre()));

  override_setting("RILOBIX_SPEECH_MODEL", folder);
  // The phrase without a pronunciation is left out and logged, and the others can still be
  // recognised.
  know("j'ai froid\nmaison\nj'ai chaud\n");
  recognizer.start_listening();
  say("j'ai chaud");
  EXPECT_EQ(reply(), "j'ai chaud");
  EXPECT_TRUE(logged.contains("cannot pronounce \"j'ai froid\""));
}

// Whatever the folder holds in the place of a file, the recogniser's thread never waits on it nor reads it
// whole beyond a bound.
TEST_F(DesktopSpeech, AModelOfOddFilesIsRefused) {
  namespace fs = std::filesystem;
  const auto folder = content.path() / "model";
  fs::copy(SpeechModel("").acoustic_folder(), folder);
  const std::pair<const char*, std::function<void()>> oddities[] = {
      {"a FIFO for its dictionary", [&] { ASSERT_EQ(mkfifo((folder / "words.dict").c_str(), 0600), 0); }},
      {"a sparse dictionary just above the bound",
       [&] {
         files::write(folder / "words.dict", "chaud SH OW\n");
         // One byte more than 64 MiB, though the hole takes hardly any room on the disk. The valid
         // line before it leaves the size as the only oddity.
         fs::resize_file(folder / "words.dict", (64 << 20) + 1);
       }},
      {"a FIFO for a part of the acoustic model",
       [&] {
         // With a good dictionary in place, the refusal can only come from the FIFO. This case
         // stays last, as nothing puts the real "mdef" back.
         files::write(folder / "words.dict", "chaud SH OW\n");
         fs::remove(folder / "mdef");
         ASSERT_EQ(mkfifo((folder / "mdef").c_str(), 0600), 0);
       }},
  };
  for (const auto& [what, make] : oddities) {
    // `mkfifo` fails on a path that exists, so the dictionary of the case before must go first.
    fs::remove(folder / "words.dict");
    make();
    EXPECT_THROW(SpeechModel(folder).pronounce({"chaud"}), Error) << what;
  }
}

TEST_F(DesktopSpeech, TheWorkshopSpeaksWhatIsTypedThroughTheMixer) {
  const auto is_spoken = [](std::string text) {
    // Captures by value, since the condition outlives this call and its `text`.
    return [=] { return std::ranges::count(mixer().played(), text) > 0; };
  };
  start("Voices");
  work_until("the greeting", is_spoken("Écris une phrase, et je la dis."));
  // The leading dash makes it look like an option of a command, yet it must be spoken as text.
  fill_in("Sentence", "-v salut");
  tap("Slower");
  tap("Say");
  work_until("the sentence", is_spoken("-v salut"));
  work_until("its sound", [] { return std::ranges::max(mixer().spectrum()) > 0.01f; });
  screenshot("voices_workshop");
  tap("English");
  work_until("English", is_spoken("Hello, my name is Rilo."));
}

TEST(UtteranceDetection, SpansTheWordsButNotAClickOrAHum) {
  // Three seconds of a hum at a hundredth of its strength, onto which the louder tones are added.
  std::vector<float> sound = tone(50, 3, kSpeechRate).samples;
  for (float& sample : sound) sample /= 100;
  const auto add = [&](double start, double seconds) {
    auto at = sound.begin() + static_cast<int>(start * kSpeechRate);
    for (const float sample : tone(400, seconds, kSpeechRate).samples) *at++ += sample;
  };
  // A click of 30 ms, then two words from 1 to 1.3 s and from 1.6 to 2 s. The pause of 0.3 s
  // between the words must not split them.
  add(0.2, 0.03);
  add(1, 0.3);
  add(1.6, 0.4);
  UtteranceDetector detector;
  detector.feed(std::span(sound).first(kSpeechRate));
  EXPECT_FALSE(detector.speech());
  detector.feed(std::span(sound).subspan(kSpeechRate));
  ASSERT_TRUE(detector.speech());
  // In hundredths of a second from the start of the sound, across both feeds: 1 s is 100 and 2 s
  // is 200, each within 20 ms.
  EXPECT_NEAR(detector.speech()->begin, 100, 2);
  EXPECT_NEAR(detector.speech()->end, 200, 2);
}

}  // namespace
}  // namespace rilobix
