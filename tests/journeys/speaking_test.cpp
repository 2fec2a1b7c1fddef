/*
 * Plays the speaking exercises of a lesson as a learner would and checks the words shown, the
 * clips played and the counts saved. With the scripted device a test feeds in what was supposedly
 * heard, several alternatives being parted by "~"; without it the same steps offer a text field.
 * Most tests tap Speak, hand over an answer and let app time pass for the feedback, after which
 * the activity either moves on or stays on its word. Leaving, pausing or quitting in the middle is
 * tried as well, because sounds and listening must end with the step.
 */
#include "activities/speech/slot_machine.h"
#include "core/save/save_system.h"
#include "core/speech/spoken_answer.h"
#include "desktop/speech/speech_session.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/mixer.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/scene/lifecycle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/scrolling/carousel.h"
#include "support/lesson_journey.h"
#include "support/scripted_device.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class Speaking : public LessonJourney {
 protected:
  void start_scripted(std::string_view step) {
    // The device has to be in place before the lesson starts, or answers would be typed as in the
    // test without a microphone.
    scripted_device();
    start_at("M1_L3", step);
  }

  void answer(const std::string& alternatives) {
    tap_when_ready("Speak");
    scripted_device().hear(alternatives);
    // Leaves time for the feedback, so that the word read afterwards is the one that results from
    // the answer.
    seconds(1.2);
  }

  // For questions that start to listen by themselves, without a tap on Speak.
  void wait_for_question() {
    wait_until("the question", [] { return scripted_device().is_listening(); });
  }

  static std::string word() { return text_of(activity().name() + "/ActivityContainer/Card/Word"); }
  // The cast to a reference throws std::bad_cast if the current step is not the slot machine.
  static Roulette& machine() { return dynamic_cast<Roulette&>(activity()); }

  // What the reels show, once they all stand still.
  std::string pull() {
    tap_when_ready("Pull");
    return reels_at_rest();
  }
  std::string reels_at_rest() {
    // Speak becoming available marks the end of the spin; the further second lets the carousels
    // settle before their panels are read.
    wait_until("the reels", [] { return can_tap("Speak"); });
    seconds(1);
    std::string sentence;
    for (const auto& reel : activity().object().all_in_children<Carousel>())
      sentence += reel->content->child(reel->current_panel()).name() + ' ';
    return sentence;
  }

  static std::vector<std::filesystem::path> recordings() {
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& file :
         std::filesystem::recursive_directory_iterator(folders().data())) {
      if (file.extension() == ".wav") found.push_back(file);
    }
    return found;
  }
};

TEST_F(Speaking, TheWholeLessonIsSpoken) {
  start_scripted("P1");
  wait_for_step("P1");
  tap("Next");

  wait_for_step("P2");
  answer("un chien");
  // A wrong answer keeps the word and plays its clip again, which makes two with the first
  // presentation.
  EXPECT_EQ(word(), "un chat");
  EXPECT_EQ(times_heard("Bix_chat"), 2);
  screenshot("pronunciation");
  // One fitting alternative is enough, and capitals and punctuation do not count: "Un chat !"
  // passes for "un chat".
  for (const char* said : {"un rat~Un chat !", "une pomme", "une maison", "le soleil"}) answer(said);

  wait_for_step("P3");
  for (int item = 0; item < 3; ++item) {
    wait_until("an item to steer", [] { return can_tap("Lane/Handle"); });
    seconds(2.5);  // clear of the top bar
    const std::string side = "Zones/" + activity().option_at(item)->note;
    // The option's note names its zone. The drag covers just the sideways distance between the two
    // middles and leaves the height alone.
    drag_by("Lane/Handle", {middle_of(side).x - middle_of("Lane/Handle").x, 0});
    if (item == 0) screenshot("speaking_sorting");
    wait_until("the landing", [] { return !is_shown("Lane"); });
  }

  wait_for_question();
  screenshot("spontaneous_question");
  scripted_device().hear("non~Oui.");
  wait_until("the rest of the talk", [] { return times_heard("break2") > 0; });
  EXPECT_EQ(times_heard("there_question"), 1);
  EXPECT_EQ(times_heard("goon"), 1);
  tap("Next");

  wait_for_step("P5");
  std::set<std::string> sentences;
  for (int round = 0; round < 3; ++round) {
    // insert returns an iterator to the stored sentence. If a round repeated a sentence, the set
    // would end up with fewer than three, so the comparison below also proves that they differ.
    const std::string sentence = *sentences.insert(pull()).first;
    // The recogniser's vocabulary for the scene must contain the sentence, or it could not be
    // understood at all.
    EXPECT_TRUE(is_accepted(text::join(scene_vocabulary(), "~"), sentence)) << sentence;
    answer(sentence);
    seconds(2);
  }
  EXPECT_THAT(sentences,
              ElementsAre("Elle dessine une maison ", "Je mange une pomme ", "Tu regardes un chat "));
  screenshot("slot_machine");
  tap("Next");

  wait_for_step("P6");
  seconds(3);
  screenshot("speaking_result");
  EXPECT_EQ(saved_counts("M1_L3", "P2"), "4/1");
  EXPECT_EQ(saved_counts("M1_L3", "P5"), "3/0");
  // P2 has 4 right of 5, or 0.8, and P5 has 3 of 3, or 1. Their mean is 1.8 / 2 = 0.9.
  EXPECT_FLOAT_EQ(SaveSystem::LoadDataByName("")->find_lesson("M1", "L3")->score_as_counted(), 1.8f / 2);
}

TEST_F(Speaking, TheOlderKindNeverGivesAWordUp) {
  scripted_device();
  start_at("M1_L2", "P6");
  // One try more than the limit of three in the other lesson, and the first word still stands.
  for (int tries = 0; tries < 4; ++tries) answer("bonsoir");
  EXPECT_EQ(word(), "Bonjour !");
  tap("dot 0");
  EXPECT_EQ(saved_counts("M1_L2", "P6"), "0/4");
}

TEST_F(Speaking, AWordIsGivenUpAtTheThirdFailure) {
  start_scripted("P2");
  wait_for_step("P2");
  tap("Speak");
  screenshot("pronunciation_listening");
  scripted_device().fail_to_hear("2");
  seconds(1);
  tap("Stop Speaking");
  tap("Speak");
  scripted_device().fail_to_hear("0");
  seconds(1.2);
  answer("non");
  answer("non");
  EXPECT_EQ(word(), "une pomme");

  answer("non");
  tap("Next");
  // Next straight after a wrong answer leaves the word where it is. Tapped again while the device
  // listens, it moves on and also ends the listening.
  EXPECT_EQ(word(), "une pomme");
  tap("Speak");
  tap("Next");
  EXPECT_EQ(word(), "une maison");
  EXPECT_FALSE(scripted_device().is_listening());
  tap("Next");
  for (int tries = 0; tries < 3; ++tries) answer("non");
  EXPECT_TRUE(is_at("P3"));
  EXPECT_EQ(saved_counts("M1_L3", "P2"), "0/5");
}

TEST_F(Speaking, AWordWithoutAClipIsPassedOverAndTitlesAreSpelledOut) {
  start_scripted("P2");
  activity().options[1]->clip = nullptr;
  activity().options[2]->text = ";\"M. Dupont\";Dupont";
  // The options were changed after the step had begun, so it is replayed to take them up.
  tap("Replay");
  wait_for_step("P2");
  tap("Next");
  // Option 1 has no clip, so Next goes from option 0 to 2, and Previous jumps over it in the same
  // way. "M." is written out as "Monsieur".
  EXPECT_EQ(word(), "Monsieur Dupont");
  tap("Previous");
  EXPECT_EQ(word(), "un chat");
  tap("Previous");
  EXPECT_TRUE(is_at("P1"));
}

TEST_F(Speaking, TheLearnersVoiceIsKeptAlsoWhenTheAppQuits) {
  start_scripted("P2");
  wait_for_step("P2");
  EXPECT_FALSE(can_tap("Hear Yourself"));
  tap("Speak");
  audio_state().simulated_microphones.say(tone(440, 1));
  seconds(1);
  tap("Stop Speaking");
  tap("Hear Yourself");
  EXPECT_THAT(mixer().played().back(), EndsWith("_M1_L3_1_0"));

  tap("Next");
  // A recording belongs to its word: the next word has none until the learner has spoken.
  EXPECT_FALSE(can_tap("Hear Yourself"));
  tap("Speak");
  seconds(1);
  // Quitting comes in the middle of the second recording, which must be saved beside the first.
  lifecycle().request_quit();
  frames();
  restart();
  EXPECT_EQ(recordings().size(), 2u);
}

TEST_F(Speaking, LeavingDuringAFeedbackOrAPauseLeavesNothingBehind) {
  start_scripted("P2");
  wait_for_step("P2");
  tap("Speak");
  scripted_device().hear("non");
  seconds(0.3);
  // Forgetting the clips played so far makes the count below show only what sounds after leaving.
  // The repeat that a wrong answer brings must be cancelled.
  mixer().forget_played();
  tap("Previous");
  seconds(2);
  EXPECT_EQ(times_heard("Bix_chat"), 0);

  tap("Next");
  wait_for_step("P2");
  tap("Speak");
  tap("PauseButton");
  seconds(1);
  tap("Resume");
  // Pausing ends the listening and resuming does not restart it, but the step has to accept a new
  // answer.
  EXPECT_FALSE(scripted_device().is_listening());
  wait_for_step("P2");
  answer("un chat");
  EXPECT_EQ(word(), "une pomme");
}

TEST_F(Speaking, ANoPointsToTheReplayButton) {
  start_scripted("P4");
  wait_for_question();
  scripted_device().hear("Non !");
  wait_until("the blink", [] { return !is_shown("Replay/Face"); });
  // Long enough to show that the hint is spoken once and the rest of the talk stays silent.
  seconds(10);
  EXPECT_EQ(times_heard("later"), 1);
  EXPECT_EQ(times_heard("break2"), 0);
  tap("Replay");
  wait_for_step("P4");
  // No answer is given after the replay, and still the talk runs on to its end.
  EXPECT_EQ(times_heard("break2"), 1);
}

TEST_F(Speaking, TheSlotMachineSurvivesImpatienceAndFailure) {
  start_scripted("P5");
  wait_for_step("P5");
  tap("Pull");
  seconds(0.1);
  tap("Replay");
  wait_for_step("P5");
  // The replay comes a tenth of a second into the pull, so the handle must be put back from the
  // middle of its swing to no rotation.
  EXPECT_EQ(machine().handleButton->local_rotation(), Quat(1, 0, 0, 0));

  tap("Pull");
  seconds(1);
  const std::string second = pull();
  EXPECT_EQ(second, machine().currentPossibilityText);
  tap("Listen");
  seconds(4);
  // One clip for each part of the sentence, with the machine's own clips subtracted.
  EXPECT_EQ(times_heard("M1_L3_Bix_") - times_heard("_machine"), 3);
  for (int tries = 0; tries < 3; ++tries) answer("je ne sais pas");
  // The third failure gives the sentence up, and the reels turn to another without a pull.
  EXPECT_NE(reels_at_rest(), second);

  tap("Replay");
  wait_for_step("P5");
  // No reel carries this word. The spin must still come to rest, since pull() waits for it, and
  // the missing word is named in the log.
  machine().possibilities.front().possibleCombo.back() =
      std::make_shared<ActivityOption>(ActivityOption{"un loup"});
  pull();
  EXPECT_THAT(logged.take_errors(), HasSubstr("un loup"));

  tap("Pull");
  seconds(1);
  // Leaves the scene while the reels spin. There is nothing to compare: the five seconds give
  // leftover work of the old scene the chance to fail.
  scenes().load("M1_L1");
  seconds(5);
}

TEST_F(Speaking, WithoutAMicrophoneTheAnswersAreTyped) {
  const auto write = [&](std::string_view text) {
    wait_until("the text field", [] { return can_tap("Typed Answer"); });
    type(text);
    tap("Send Answer");
    seconds(1.2);
  };
  start_at("M1_L3", "P2");
  tap_when_ready("Speak");
  type("un ch");
  screenshot("typed_answer");
  tap("Close Speech");
  tap("Stop Speaking");
  // Typing forgives a capital but not a misspelling, so "une pome" is the single failure in the
  // 4/1 below.
  for (const char* text : {"un chat", "une pome", "Une pomme", "une maison", "le soleil"}) {
    tap_when_ready("Speak");
    write(text);
  }
  wait_until("the sorting game", [] { return is_at("P3"); });
  tap("Next");
  write("oui");
  wait_until("the rest of the talk", [] { return times_heard("break2") > 0; });
  tap("Next");
  const std::string sentence = pull();
  tap("Speak");
  write(sentence);
  tap("Next");
  EXPECT_EQ(saved_counts("M1_L3", "P2"), "4/1");
  EXPECT_EQ(saved_counts("M1_L3", "P5"), "1/0");

  start_at("M1_L2", "P6");
  tap_when_ready("Speak");
  write("bonjour");
  // "bonjour" without the mark is accepted for "Bonjour !", so the next word is up.
  EXPECT_EQ(word(), "Merci beaucoup !");
}

}  // namespace
}  // namespace rilobix
