/*
 * Plays spoken exercises from end to end: phrases are matched directly first, then a lesson is
 * resumed at a speech step and driven through its buttons, a scripted microphone reply and
 * simulated time. The fixture opens the series and speaks into it, while the tests swap its words
 * and restart it to have them asked. What is checked is the text on screen, the learner's stored
 * score and the recordings on disk.
 */
#include <set>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_state.h"
#include "support/scripted_device.h"
#include "support/sounds.h"
#include "support/timeline_journey.h"
#include "timeline_lessons/speech/answer_checker.h"
#include "timeline_lessons/speech/phrase_matching.h"
#include "timeline_lessons/speech/pronunciation.h"

namespace rilobix {

namespace {

TEST(PhraseMatching, AcceptsWhatContainsAForm) {
  const std::vector<std::string> misheard{"kilmo"};
  // Forms are separated by semicolons, and the empty one after "Merci;" must match nothing. A form
  // made only of names needs the names alone: "bix bonjour" fails for "Bix", though extra words
  // are fine around "Merci".
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"je m'appelle comme ça", "Je m’appelle Zoé", true},
      {"merci monsieur le directeur", "Merci M. le directeur !", true},
      {"au-revoir", "au revoir", true},
      {"Merci beaucoup madame", "Salut;Merci", true},
      {"bonjour kilmo ça va", "Bonjour Quilmo, ça va ?", true},
      {"a bientot", "à bientôt", false},
      {"", "Merci", false},
      {"autre chose", "Merci;", false},
      {"autre chose", "Bix !", false},
      {"", "Merci;", false},
      {"Bix", "Bix", true},
      {"quilmo", "Quilmo !", true},
      {"kilmo", "Quilmo !", true},
      {"BIX.", "Bix", true},
      {"Kilmo, bix !", "Quilmo Bix", true},
      {"", "Bix", false},
      {"Quilmo !", "Bix", false},
      {"?", "Bix", false},
      {"!", "Quilmo !", false},
      {"bix quilmo", "Bix", false},
      {"Rilo", "Bix", false},
      {"bix bonjour", "Bix", false},
  };
  for (const auto& [heard, forms, right] : cases)
    EXPECT_EQ(says_a_form(heard, forms, misheard), right) << heard << " / " << forms;
  // Part of a form is enough here, but an empty reply, which any string contains, must not count.
  EXPECT_TRUE(overlaps_a_form("Vingt", "vingt et un."));
  EXPECT_FALSE(overlaps_a_form("", "vingt"));
}

class TimelineSpeech : public TimelineJourney {
 protected:
  ToPronounce& open_series() {
    scripted_device();
    resume_at("M2_L2", 7);
    return *ToPronounce::showing();
  }

  // The mic has to be tapped before the reply is given. The 7 seconds let the next word or the
  // closing text appear, since callers read the screen straight afterwards.
  void say(const std::string& reply) {
    tap("MicButton");
    scripted_device().hear(reply);
    seconds(7);
  }
};

TEST_F(TimelineSpeech, ARandomSeriesAsksThreeWordsOrAllItHasAlsoAfterAReplay) {
  ToPronounce& series = open_series();
  series.rand = true;
  for (const std::size_t count : {5, 5, 2}) {
    series.words = {"un", "deux", "trois", "quatre", "cinq"};
    series.words.resize(count);
    series.clipsAudio.resize(count);
    tap("RedoButton");
    seconds(8);
    std::set<std::string> asked;
    while (!shows_text("Well done")) {
      // A repeated word fails here and leaves the test, which also keeps the loop from running
      // forever.
      ASSERT_TRUE(asked.insert(text_of("ToPronounce")).second);
      say(text_of("ToPronounce"));
    }
    // Five words give min(5, 3) = 3 questions, two words give 2.
    EXPECT_EQ(asked.size(), std::min<std::size_t>(count, 3));
    EXPECT_FALSE(can_tap("MicButton"));
  }
}

TEST_F(TimelineSpeech, AWordThatIsOnlyANameIsRightWhenTheLearnerSaysIt) {
  ToPronounce& series = open_series();
  series.words = {"Bix", "Quilmo !"};
  series.clipsAudio.resize(2);
  tap("RedoButton");
  seconds(8);
  say("Bix");
  say("Quilmo");
  EXPECT_TRUE(shows_text("Well done"));
}

TEST_F(TimelineSpeech, APoorSeriesOffersAWayBackEvenWithoutReactionClips) {
  open_series();
  KeywordScript::of_camera()->adClips.clear();
  seconds(8);
  for (int attempt = 0; attempt < 3; ++attempt) say("non");
  EXPECT_EQ(text_of("Count"), "1/3");
  for (int word = 0; word < 3; ++word) say(text_of("ToPronounce"));
  EXPECT_TRUE(shows_text("Well done") && is_shown("BacksToPart"));
  EXPECT_EQ(times_heard("praise"), 0);

  tap("NextButton");
  // This result arrives after the step was left, so the score must stay at 3.
  KeywordScript::of_camera()->onActivityResult("enchanté");
  EXPECT_EQ(Player::self()->find_eval("M2", "L2", "M2_L2_P8 Prononciation")->reponseCorrect, 3)
      << "a late reply";
}

TEST_F(TimelineSpeech, ARecordingEndsAfterTwoSecondsOfSilenceOrWithItsStep) {
  resume_at("M2_L2", 9);
  tap_when_ready("Record");
  audio_state().simulated_microphones.say(tone(440, 1));
  // The tone lasts 1 s, so two seconds of silence end at 3 s: still recording at 2.7, stopped by
  // 3.3.
  seconds(2.7);
  EXPECT_TRUE(is_shown("Recorder/Recording"));
  seconds(0.6);
  EXPECT_FALSE(is_shown("Recorder/Recording"));

  const auto folder = SaveSystem::recordings_folder("player");
  // Emptied so that whatever is found below comes from the second recording, cut short by leaving
  // the step.
  std::filesystem::remove_all(folder);
  tap("Record");
  seconds(0.5);
  tap("NextButton");
  EXPECT_FALSE(std::filesystem::is_empty(folder));
}

}  // namespace

}  // namespace rilobix
