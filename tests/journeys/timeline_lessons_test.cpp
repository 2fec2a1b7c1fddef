/*
 * Plays two lessons step by step through taps, drags, speech and recordings, and checks what is
 * shown, heard and saved on the way. The fixture's helpers turn one answer of each kind into a
 * single call. The tests alternate between moving to a step and answering it, and read the scores
 * back from the learner's save. Steps are named P1, P2 and so on, and the gestures depend on the
 * lesson being at the right one, so the waits between them are part of the script.
 */
#include <filesystem>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_state.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/scene/assets.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "support/scripted_device.h"
#include "support/sounds.h"
#include "support/timeline_journey.h"
#include "timeline_lessons/boards/reels.h"

namespace rilobix {

namespace {

class TimelineLessons : public TimelineJourney {
 protected:
  // Both shapes of window, so that either can be looked at.
  void look(std::string_view name) {
    screenshot(fmt::format("timeline_{}", name));
    resize_window(1024, 768);
    frames(2);
    screenshot(fmt::format("timeline_{}_4x3", name));
    // A look ends at 1280 by 720 whatever size it found, and two frames pass so that the next
    // gesture meets the new layout.
    resize_window(1280, 720);
    frames(2);
  }

  // Tapping the option only selects it. The answer is judged when ValidateButton is tapped.
  void choose(std::string_view option) {
    tap_text(option);
    tap("ValidateButton");
  }

  // Each tile goes to the zone of its own number. The drags run 3, 1, 4, 2, so the result cannot
  // depend on filling the zones from first to last. Four drags give the count 4/0.
  void put_in_order() {
    for (const char place : {'3', '1', '4', '2'})
      drag(fmt::format("Tiles/Tile{}", place), fmt::format("Zones/Zone{}", place));
  }

  // The microphone is opened first, because the reply is meant for a step that is listening.
  // Waiting for the button lets several replies follow one another.
  void say(const std::string& reply) {
    tap_when_ready("MicButton");
    scripted_device().hear(reply);
    frames(2);
  }

  // The second tap on Record ends the recording, so the clip lasts about as long as the one-second
  // tone.
  void record_a_second() {
    tap_when_ready("Record");
    audio_state().simulated_microphones.say(tone(440, 1));
    seconds(1);
    tap("Record");
  }

  // Gives right answers before wrong ones, so "0/1" is one wrong answer. The added space closes
  // the step's number: "P1 " cannot be the start of a "P10" name.
  static std::string counts(std::string_view scene, std::string_view step) {
    return saved_counts(scene, fmt::format("{} ", step));
  }
};

TEST_F(TimelineLessons, PlaysTheFirstLessonIntoASession) {
  start_in_the_menu_as("Ana", "es-ES");
  look("modules");
  open_module("M2");
  look("menu");
  go_to_lesson("M2_L1");
  seconds(1);
  EXPECT_EQ(times_heard("M2_L1"), 0) << "the lesson waits behind its start page";
  look("start");
  start_lesson();
  EXPECT_FALSE(is_shown("PreviousButton") || can_tap("HelpButton"));
  tap("SubtitlesButton");
  wait_for_step("P1");
  EXPECT_EQ(times_heard("intro1_bonjour_es"), 1);
  EXPECT_TRUE(shows_text("Hoy vas a aprender"));

  tap("NextButton");
  seconds(6);
  look("dialogue");
  tap("PauseButton");
  // Read after the pause has begun, so that the comparison two seconds later can be exact.
  const double held_at = stepper().CurrentTask()->time();
  seconds(2);
  EXPECT_EQ(stepper().CurrentTask()->time(), held_at);
  tap("Resume");
  wait_for_step("P2");
  EXPECT_EQ(times_heard("dialogue1"), 1) << "it goes on where it was";
  tap("RedoButton");
  seconds(1.5);
  EXPECT_TRUE(shows_text("Rilo: Bonjour") && !shows_text("Bonne nuit")) << "the karaoke starts again";

  go_on_to("P3");
  EXPECT_FALSE(can_tap("NextButton"));
  // Validating with nothing selected plays the instruction and costs nothing: after the wrong
  // choice below the count is 0/1, not 0/2.
  tap("ValidateButton");
  EXPECT_EQ(times_heard("choose_consigne_es"), 1);
  choose("Ça va mal.");
  EXPECT_EQ(counts("M2_L1", "P3"), "0/1");
  look("choice");
  tap("HelpButton");
  look("help");
  tap_text("Toca una tarjeta y luego el botón verde.");
  choose("Ça va très bien.");
  // The later answer replaces the earlier one. Wrong and then right gives 1/0, not 1/1.
  EXPECT_EQ(counts("M2_L1", "P3"), "1/0");

  go_on_to("P4");
  look("true_or_false");
  tap("Answers/Yes");
  EXPECT_EQ(counts("M2_L1", "P4"), "0/1");
  look("true_or_false_wrong");
  tap("RedoButton");
  // Redo clears the verdict and hides the answers until the question is put again, which is why
  // the next tap has to wait for its button.
  EXPECT_FALSE(is_shown("Answers/No") || shows_text("Dommage"));
  tap_when_ready("Answers/No");

  go_on_to("P5");
  tap("Listen");
  seconds(4);
  // One hearing comes from the tap on Listen, the other from the step itself.
  EXPECT_EQ(times_heard("bedtime"), 2);
  choose("Bonne nuit !");

  go_on_to("P6");
  // Tile1 is wrong in Zone2 and Tile2 is right there, which makes 1/1. A misplaced tile therefore
  // does not keep the zone from the right one.
  drag("Tile1", "Zone2");
  drag("Tile2", "Zone2");
  EXPECT_EQ(counts("M2_L1", "P6"), "1/1");
  look("drag_and_drop");
  tap("RedoButton");
  for (const char place : {'1', '2', '3'}) drag(fmt::format("Tile{}", place), fmt::format("Zone{}", place));
  EXPECT_EQ(counts("M2_L1", "P6"), "3/0");

  go_on_to("P7");
  drag("Tiles/Tile1", "Zones/Zone2");
  drag("Tiles/Tile2", "Zones/Zone2");
  look("order");
  tap("RedoButton");
  wait_for_step("P7");
  // Earlier right answers may have played this praise already, so only the increase is checked.
  const int praised = times_heard("praise2");
  put_in_order();
  seconds(1);
  EXPECT_EQ(times_heard("praise2"), praised + 1);

  go_on_to("P8");
  EXPECT_EQ(counts("M2_L1", "P7"), "4/0") << "leaving a step keeps its score";
  look("evaluation");
  tap("GoodButton");
  wait_for_scene("M2_L2");
  const UserData at_the_end = saved("Ana");
  // The second lesson is already open, but the saved place is the module's menu at timeline 0, so
  // a finished lesson is not resumed at its last step.
  EXPECT_EQ(at_the_end.currentLecon, "M2_MenuScene");
  EXPECT_EQ(at_the_end.currentTimeline, 0);
  // The full score survives the mistakes made on the way, since each question was put right before
  // its step was left.
  EXPECT_EQ(at_the_end.find_lesson("M2", "L1")->score_as_counted(), 1);
  EXPECT_EQ(at_the_end.find_module("M2")->feedBack.find("M2_L1_P8 Bilan")->goodFeedBack, 1);

  tap("StartPage/Back");
  wait_for_scene("M2_MenuScene");
  tap_when_ready("Menu");
  wait_for_scene("Modules_Menu");
  seconds(1);
  // Going back to the opening scene closes the session, so the saved sessions are read only after
  // this.
  tap(*find_tagged("back_to_opening_scene_btn"));
  const UserData learner = saved("Ana");
  ASSERT_EQ(learner.sessions.size(), 1u);
  const moduleHistory& played = learner.sessions[0].modulesPlayed.at(0);
  EXPECT_EQ(played.moduleName, "M2");
  EXPECT_EQ(played.lessons_histories.at(0).lessonName, "L1");
  // Eight activities are the steps P1 to P8, including those that ask no question.
  EXPECT_EQ(played.lessons_histories[0].totalNbreOfActivities, 8);
  EXPECT_GE(played.lessons_histories[0].questions.size(), 7u);
}

TEST_F(TimelineLessons, PlaysTheSecondLessonAcrossARestart) {
  start_in_the_menu_as("Ali", "ar-TU");
  go_to_lesson("M2_L2");
  start_lesson();
  tap("SubtitlesButton");
  go_on_to("P2");
  // Only the first element names std::pair. The loop takes its element type from that one, and the
  // bare braces after it are converted to it.
  for (const auto& [step, answer] :
       {std::pair{"P3", "Answers/Yes"}, {"P4", "Answers/No"}, {"P5", "Answers/Yes"}}) {
    go_on_to(step);
    tap(answer);
  }
  look("advice");
  go_on_to("P6");
  EXPECT_FALSE(is_shown("NextPart"));
  put_in_order();

  go_on_to("P7");
  drag("Au revoir/Handle", "Right");
  seconds(2);
  look("falling");
  tap("PauseButton");
  // Ten seconds would be ample for the phrase to reach the ground, so finding it still shown
  // proves that the pause holds the fall as well.
  seconds(10);
  EXPECT_TRUE(is_shown("Au revoir/Handle"));
  tap("Resume");
  const auto counters = [] {
    return std::pair(Player::self()->eval["M2_L2_P7 Tetris_c"], Player::self()->eval["M2_L2_P7 Tetris_w"]);
  };
  seconds(20);
  EXPECT_EQ(counters(), std::pair(2, 1));
  tap("RedoButton");
  seconds(30);
  EXPECT_EQ(counters(), std::pair(4, 2));
  // Leaving P7 before the restart makes P8 the saved step, and that is where the lesson has to
  // open again.
  tap("NextButton");

  restart();
  start();
  launch_learner("Ali");
  ASSERT_EQ(scenes().active().name, "M2_L2");
  // Called for its effect alone, ahead of the lesson: say() would ask for the device only after
  // tapping the microphone.
  scripted_device();
  start_lesson();
  wait_for_step("P8");
  say("bonjour~enchanté");
  look("pronunciation");
  say("Enchantée");
  wait_for_text("2/3");
  tap("RedoButton");
  // The replies lack the capitals and punctuation of the lesson's phrases and still count as
  // right, giving 3/0 below.
  for (const char* reply : {"enchanté", "comment tu t'appelles", "à bientôt Rilo"}) say(reply);
  wait_for_text("Well done :D");
  seconds(1);
  EXPECT_EQ(times_heard("praise3"), 1);

  go_on_to("P9");
  EXPECT_EQ(counts("M2_L2", "P8"), "3/0");
  tap("Spin");
  seconds(6);
  drag_by("Reel2", {0, 120});
  seconds(3);
  // Wherever the spin or the drag let go of a reel, it must come to rest with its selected item at
  // its centre, within half a unit.
  for (const auto& reel : find_components<RouletteDrag>())
    EXPECT_NEAR(reel->selected->position().y, reel->object().rect().world_bounds().center().y, 0.5);
  look("reels");

  go_on_to("P10");
  wait_for_text("Bonjour ! Je m'appelle Ali.");
  record_a_second();
  tap("Hear Yourself");
  EXPECT_EQ(times_heard("Phrase_0_mic"), 1);
  look("own_phrase");

  go_on_to("P11");
  wait_for_text("ما اسمك؟");
  EXPECT_FALSE(is_shown("PrevWord"));
  tap("NextWord");
  record_a_second();
  look("questions");
  // The number in the file name counts questions from zero: NextWord led to the second one, so its
  // recording carries 1.
  const std::string file = fmt::format("Ali_{}_M2_L2_P11 Questions_1_mic.wav", saved("Ali").fileName.c_str());
  EXPECT_NEAR(AudioClip::from_file(SaveSystem::recordings_folder("Ali") / file)->length(), 1, 0.2);
  tap("NextWord");
  seconds(3);
  EXPECT_EQ(stepper().CurrentTask()->time(), stepper().CurrentTask()->duration());

  go_on_to("P12");
  tap("BadButton");
  wait_for_scene("M2_MenuScene");
  EXPECT_EQ(saved("Ali").find_lesson("M2", "L2")->score_as_counted(), 1);
  // The learner's own verdict is kept apart from the score, which stays 1 although BadButton was
  // tapped.
  EXPECT_EQ(saved("Ali").find_module("M2")->feedBack.find("M2_L2_P12 Bilan")->badFeedBack, 1);
}

TEST_F(TimelineLessons, ALearnerWhoKeepsFailingIsShownTheAnswerAndAWayBack) {
  // Steps are counted from zero here, so 4 is P5, the question that "Bonne nuit !" answers.
  resume_at("M2_L1", 4);
  choose("Merci !");
  EXPECT_FALSE(is_shown("BacksToPart"));
  seconds(10);
  // The wrong choice stays selected, so validating again is another failed try. After the second
  // try Next is still closed, and the third brings the solution.
  tap("ValidateButton");
  EXPECT_FALSE(can_tap("NextButton"));
  tap("ValidateButton");
  seconds(1);
  EXPECT_TRUE(is_shown("Solution") && can_tap("NextButton") && !is_shown("ValidateButton"));
  EXPECT_EQ(component<Animator>("Bix").state(3), "Refusing");
  look("solution");

  tap("BacksToPart");
  wait_for_step("P2");
  EXPECT_EQ(times_heard("dialogue5"), 1);
  go_on_to("P3");
  // The first wrong choice in P5 was made at once and offered no way back. Here one wrong choice
  // after ten seconds does.
  seconds(10);
  choose("Ça va mal.");
  tap("BacksToPart");
  EXPECT_TRUE(can_tap("NextButton") && !is_shown("ValidateButton")) << "the question's buttons do not stay";

  go_on_to("P3");
  tap("PreviousButton");
  for (const char* step : {"P3", "P4", "P5"}) {
    // The stepper is moved directly because NextButton stays closed on an unanswered question.
    // From P2, three moves lead to P5 past P3 and P4.
    stepper().NextTimeline();
    ASSERT_TRUE(is_at(step));
  }
  // Forgetting the earlier sounds leaves just those of the next tap. If P3 or P4 still listened to
  // the button, more than one question would react to it.
  mixer().forget_played();
  tap("ValidateButton");
  EXPECT_EQ(times_heard("choose"), 1) << "a question that was left no longer listens";
}

TEST_F(TimelineLessons, FastRightAnswersOfferToSkipAhead) {
  resume_at("M2_L1", 2);
  choose("Ça va très bien.");
  EXPECT_FALSE(is_shown("NextPart"));
  go_on_to("P4");
  tap("Answers/No");
  // One quick right answer offers nothing, the second one does. The jump passes over P5 and P6,
  // and the one after P7 passes over P8.
  tap("NextPart");
  EXPECT_TRUE(is_at("P7") && !is_shown("NextPart"));
  put_in_order();
  tap("NextPart");
  wait_for_scene("M2_L2");
  EXPECT_EQ(saved("").currentTimeline, 0);
}

TEST_F(TimelineLessons, AWordOfTheSubtitlesHoldsTheLessonWhileItIsOpen) {
  resume_at("M2_L1", 1, "en-GB");
  tap("SubtitlesButton");
  tap_when_ready("Words/Bonjour");
  const double held_at = stepper().CurrentTask()->time();
  seconds(2);
  look("word");
  EXPECT_EQ(stepper().CurrentTask()->time(), held_at);
  EXPECT_EQ(app_clock().time_scale, 0);
  tap("CloseWord");
  seconds(1);
  // The lesson goes on from where it was held, so one second later it is one second further. The
  // tolerance covers the frames spent on closing the word.
  EXPECT_NEAR(stepper().CurrentTask()->time(), held_at + 1, 0.1);
}

TEST_F(TimelineLessons, TheRecogniserKnowsTheirPhrases) {
  EXPECT_THAT(assets().load<TextAsset>("speech/M2_L2")->text,
              testing::StartsWith("Enchanté !\nComment tu t'appelles ?\n"));
}

}  // namespace

}  // namespace rilobix
