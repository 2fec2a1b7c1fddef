/*
 * Plays whole lessons through the screen, from the start page to the next scene, and checks both
 * what the learner sees or hears and what is saved. Most tests jump to a step, answer, and let the
 * feedback lead on to the next one. saved_counts() gives right answers before the slash and wrong
 * ones after it, so "1/1" means one miss and then a success. Restarts, pauses, early exits and a
 * full disk are put in between to show that scores and the current step survive them.
 */
#include "core/learner/player.h"
#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/ui/graphics/image.h"
#include "support/folders.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr std::string_view kStart = "StartPage/Card/Start";

// Reads how full each star is, in the order of the children, with 1 for a whole star.
std::vector<float> star_fills() {
  std::vector<float> fills;
  for (const auto& star : find_object("ActivityContainer/Card/Stars")->children())
    fills.push_back(star->child(0).get<Image>()->fill_amount);
  return fills;
}

TEST_F(LessonJourney, WelcomesANewLearnerInArabic) {
  open_lesson("M50_L1", "ar-AL");
  seconds(1);
  screenshot("welcome_start");
  tap(kStart);
  wait_for_step("P1");
  EXPECT_EQ(times_heard("M50_L1_Rilo_welcome1_bonjour_ar"), 1);
  seconds(1.3);
  screenshot("welcome_arabic");
  tap("Next");

  wait_for_step("P2");
  screenshot("welcome_consent");
  tap("No");
  wait_for_step("P3");
  tap_text("Rilo");
  tap("Validate");
  wait_for_feedback();
  // "Rilo" is the wrong choice here, so the last sound played must be a retry prompt, and in
  // Arabic.
  EXPECT_THAT(mixer().played().back(), testing::MatchesRegex(".*retry._ar"));
  tap_text("Bix");
  tap("Validate");
  wait_for_step("P4");
  tap("Next");

  wait_for_scene("Modules_Menu");
  // The consent step leaves no counts at all, which differs from the "0/0" of a question that is
  // open but unanswered.
  EXPECT_EQ(saved_counts("M50_L1", "P2"), "");
  EXPECT_EQ(saved_counts("M50_L1", "P3"), "1/1");
  EXPECT_EQ(SaveSystem::LoadDataByName("")->currentLecon, "Modules_Menu");
}

TEST_F(LessonJourney, AFullDiskIsSaidOnceAndTheAnswersReachTheFileWhenThereIsRoomAgain) {
  constexpr std::string_view kMessage =
      "Your answers cannot be saved just now. Keep playing, the app will try again.";
  constexpr std::uintmax_t kRoom = 256 * 1024;
  FullFileSystem disk(kRoom);
  // Without a small file system under the data folder the disk cannot be filled, so the test is
  // skipped instead of failing.
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  open_lesson("M50_L1", "en-GB");
  tap(kStart);
  wait_for_step("P1");
  const std::filesystem::path file = SaveSystem::save_file(Player::self()->playerName);
  // Kept so that the file can be compared once saves have failed: a failed save must leave the old
  // content whole, not cut short.
  const std::string before = files::read(file);
  disk.leave_room(0);
  tap("Next");
  wait_for_text(kMessage);
  screenshot("saves_fail");
  // The message has to be gone before play goes on, or the later check could not tell a lingering
  // message from a repeated one.
  wait_until("the message goes", [&] { return !shows_text(kMessage); });

  wait_for_step("P2");
  tap("No");
  wait_for_step("P3");
  tap_text("Rilo");
  tap("Validate");
  wait_for_feedback();
  tap_text("Bix");
  tap("Validate");
  wait_for_step("P4");
  EXPECT_FALSE(shows_text(kMessage)) << "once while the saves fail";
  EXPECT_EQ(files::read(file), before);
  EXPECT_EQ(saved_counts("M50_L1", "P3"), "1/1") << "what the file cannot hold yet is read from memory";

  // Room comes back before the last step ends, so that the next save can carry the answers that
  // were held in memory.
  disk.leave_room(kRoom);
  tap("Next");
  wait_for_scene("Modules_Menu");
  // Decodes the file directly, because saved_counts() also sees answers that exist only in memory.
  const auto lesson = decode_profile(files::read(file)).find_lesson("M50", "L1");
  ASSERT_TRUE(lesson);
  EXPECT_THAT(lesson->evals,
              testing::Contains(testing::Pointee(testing::AllOf(
                  testing::Field(&Eval::QuestionId, testing::HasSubstr("P3")),
                  testing::Field(&Eval::reponseCorrect, 1), testing::Field(&Eval::reponseFausse, 1)))))
      << "in the file itself, once there is room";
  EXPECT_THAT(logged.take_errors(), testing::HasSubstr("No space left on device"));
}

TEST_F(LessonJourney, PlaysALessonToItsStarsAndTheNextLesson) {
  open_lesson("M1_L1", "en-GB");
  seconds(1);
  screenshot("lesson_start");
  tap(kStart);
  wait_for_step("P1");
  tap("Next");
  wait_for_text("Un chat !");
  seconds(0.5);
  screenshot("lesson_dialogue");
  wait_for_step("P2");
  EXPECT_FALSE(is_shown("Validate"));
  tap("Next");

  wait_for_step("P3");
  tap_text("un chien");
  EXPECT_EQ(times_heard("Bix_chien"), 1);
  tap("Validate");
  seconds(0.4);
  screenshot("lesson_wrong_answer");
  // Feedback is still running, and a second answer must not be accepted until it is over.
  EXPECT_FALSE(can_tap("Validate"));
  wait_for_feedback();
  tap_text("un chat");
  tap("Validate");

  wait_for_step("P4");
  resize_window(1024, 768);
  screenshot("lesson_words_4x3");
  tap_text("Bonjour !");
  tap("Validate");

  wait_for_step("P5");
  // "une pomme" drops out on the third tap, which leaves "un chat" and "un chien" to be judged.
  for (const char* choice : {"une pomme", "un chat", "un chien"}) tap_text(choice);  // the oldest gives way
  seconds(1.3);
  screenshot("lesson_pictures_4x3");
  resize_window(1920, 1080);
  seconds(1.3);
  screenshot("lesson_pictures_1080");
  resize_window(1280, 720);
  tap("Validate");

  wait_for_step("P6");
  screenshot("lesson_true_or_false");
  tap("Yes");
  wait_for_step("P7");
  tap("No");

  wait_for_step("P8");
  screenshot("lesson_result");
  // The fills add up to 2.7 of 3 stars in a run whose first answer at P3 was wrong.
  EXPECT_THAT(star_fills(), ElementsAre(1, 1, FloatNear(0.7f, 0.001f)));
  tap("Next");
  wait_for_step("P9");
  screenshot("lesson_satisfaction");
  tap("Satisfied");

  wait_for_scene("M1_L2");
  const auto saved = SaveSystem::LoadDataByName("");
  EXPECT_EQ(saved->currentLecon, "M1_L2");
  // The saved step starts from zero again, so that the next lesson does not open at the place
  // where this one ended.
  EXPECT_EQ(saved->currentTimeline, 0);
  EXPECT_EQ(saved->find_module("M1")->historiqueLesson.size(), 1u);
  EXPECT_EQ(saved_counts("M1_L1", "P3"), "1/1");
  EXPECT_EQ(saved_counts("M1_L1", "P7"), "1/0");
}

TEST_F(LessonJourney, ResumesAtTheSavedStepAndKeepsTheScoreOfAQuestionPassedOver) {
  start_at("M1_L1", "P6");
  tap("Yes");
  wait_for_step("P7");

  restart();
  open_lesson("M1_L1");
  tap(kStart);
  EXPECT_TRUE(is_at("P7"));
  tap("Previous");
  // Going back opens the question with fresh counts. Leaving it unanswered with Next must put the
  // earlier "1/0" back.
  EXPECT_EQ(saved_counts("M1_L1", "P6"), "0/0");
  tap("Next");
  EXPECT_EQ(saved_counts("M1_L1", "P6"), "1/0");
}

TEST_F(LessonJourney, LookingAtAQuestionAgainNeverCostsItsScore) {
  start_at("M1_L1", "P6");
  tap("Yes");
  wait_for_step("P7");
  // Dots count from 0, so "dot 5" reopens P6, which has already been answered, and "dot 0" goes to
  // P1.
  for (const char* button : {"dot 5", "Replay", "PauseButton", "Resume", "dot 0"}) {
    tap(button);
    seconds(1);
  }
  EXPECT_EQ(saved_counts("M1_L1", "P6"), "1/0");

  tap("dot 5");
  // Stops the app while P6 is open again, when its counts have been cleared but the old score has
  // not yet been put back.
  restart();
  open_lesson("M1_L1");
  tap(kStart);
  tap("Next");
  EXPECT_EQ(saved_counts("M1_L1", "P6"), "1/0");
}

TEST_F(LessonJourney, ExplainsOnceTheLearnerHasFailedOftenEnough) {
  const struct {
    const char *step, *button, *hint;
    int failures;
  } cases[] = {{"P3", "Validate", "hint_cat", 3}, {"P6", "No", "hint_apple", 2}};
  for (const auto& [step, button, hint, failures] : cases) {
    start_at("M1_L1", step);
    for (int failure = 1; failure <= failures; ++failure) {
      // On P3 nothing is chosen first, so an empty answer counts as a failure too. The hint stays
      // silent for failures 1 and 2 and is heard at the third; on P6 it comes at the second.
      tap(button);
      wait_for_feedback();
      EXPECT_EQ(times_heard(hint), failure == failures ? 1 : 0) << step << " " << failure;
    }
  }
}

TEST_F(LessonJourney, LeavingInTheMiddleOfAFeedbackSkipsNoStep) {
  start_at("M1_L1", "P6");
  tap("Yes");
  seconds(0.4);
  ASSERT_TRUE(is_shown("Border"));
  tap("Next");
  // Long enough for the interrupted feedback to run out. If it still moved the lesson on, P8 would
  // be showing instead of P7.
  seconds(10);
  EXPECT_TRUE(is_at("P7"));
  EXPECT_FALSE(is_shown("Border"));

  tap("No");
  tap("PauseButton");
  tap("Home");
  manager().OnClickNextButton();  // as a feedback that ends behind the loading overlay does
  wait_for_scene("M1_MenuScene");
  seconds(3);
  EXPECT_EQ(app_clock().time_scale, 1);
  // The late call must neither disturb the way home nor leave a later step in the save.
  EXPECT_EQ(SaveSystem::LoadDataByName("")->currentTimeline, 0);
  EXPECT_EQ(saved_counts("M1_L1", "P7"), "1/0");
}

TEST_F(LessonJourney, PausesSetsTheVolumeAndStartsTheStepAgain) {
  open_lesson("M1_L1");
  tap(kStart);
  seconds(1);
  tap("PauseButton");
  seconds(20);
  // Twenty seconds would be ample for the second line, so its silence shows that the pause holds
  // the step.
  EXPECT_EQ(times_heard("intro2"), 0);

  const auto icon = [] { return component<Image>("SoundButton/Image").sprite->name; };
  tap("Volume");
  // A tap lands in the middle of the slider, and half the amplitude is about -6 dB, since 20 *
  // log10(0.5) is -6.02.
  EXPECT_NEAR(mixer().master_volume(), -6, 0.1);
  EXPECT_EQ(icon(), "volume_2");
  screenshot("lesson_pause");
  drag_by("Volume", {-400, 0});
  EXPECT_EQ(mixer().master_volume(), -80);
  EXPECT_EQ(icon(), "volume_0");
  tap("SoundButton");
  tap("SoundButton");
  // From silence, two taps end at full level, not at the -6 dB chosen earlier.
  EXPECT_EQ(mixer().master_volume(), 0);
  EXPECT_EQ(icon(), "volume_3");

  tap("Resume");
  wait_for_step("P1");
  // Resume plays the step from its beginning, so the first line is heard again while the second,
  // cut off before, is heard once.
  EXPECT_EQ(times_heard("intro1"), 2);
  EXPECT_EQ(times_heard("intro2"), 1);
}

TEST_F(LessonJourney, AFeedbackThatEndsBehindThePauseMenuLeavesTheNextStepSilent) {
  start_at("M1_L1", "P6");
  tap("Yes");
  tap("PauseButton");
  seconds(5);
  EXPECT_EQ(times_heard("_dog"), 0);
  tap("Resume");
  wait_for_step("P7");
}

TEST_F(LessonJourney, TheSubtitleButtonHidesSubtitlesAndOptionLabels) {
  start_at("M1_L1", "P2");
  EXPECT_TRUE(shows_text("Au revoir"));
  tap("SubtitlesButton");
  EXPECT_FALSE(shows_text("Au revoir"));
  EXPECT_FALSE(Player::self()->subOn);
  EXPECT_EQ(component<Image>("SubtitlesButton/Icon").sprite->name, "ButtonNoSubtitle");

  tap("Next");
  wait_for_step("P3");
  // The choice must carry over to a step that opens after the button was tapped.
  EXPECT_FALSE(shows_text("un chien"));
  tap("SubtitlesButton");
  EXPECT_TRUE(shows_text("un chien"));
}

TEST_F(LessonJourney, ButtonsThatBlinkTwiceAtOnceEndUpShown) {
  start_at("M1_L1", "P3");
  tap_text("un chien");
  // The second choice comes while the button may still be blinking from the first. Whichever blink
  // ends last must leave the face visible.
  tap_text("un chat");
  seconds(2);
  EXPECT_TRUE(is_shown("Validate/Face"));
}

}  // namespace
}  // namespace rilobix
