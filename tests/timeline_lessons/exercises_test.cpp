/*
 * Plays the exercises of two timeline lessons as a learner would and checks what they count, file
 * and show. A test usually resumes a lesson at a step, waits until its timeline stops or is held,
 * and then acts by taps, drags or direct calls on the exercise. Results are read from the current
 * player's profile, from the saved one or from the scene. Several tests replay or leave a step on
 * purpose, because that is where counts could be filed twice or visuals left half changed.
 */
#include <array>
#include <filesystem>
#include <tuple>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "support/timeline_journey.h"
#include "timeline_lessons/boards/drag_and_drop.h"
#include "timeline_lessons/boards/falling_tiles.h"
#include "timeline_lessons/boards/reels.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/questions/multiple_choice.h"
#include "timeline_lessons/questions/true_or_false.h"
#include "timeline_lessons/speech/pronunciation.h"
#include "timeline_lessons/stepper/advisor.h"

namespace rilobix {

namespace {

class TimelineExercises : public TimelineJourney {
 protected:
  // The wait ends while the image is hidden, the one phase in which a replay could leave the
  // button invisible. The check follows without a frame in between, so the replay itself must
  // bring the image back.
  void replay_in_the_middle_of_a_blink(const Ref<Object>& button) {
    const Ref<Image> image = button->get<Image>();
    wait_until("the blink", [&] { return !image->enabled(); });
    stepper().RedoTimeline();
    EXPECT_TRUE(image->enabled()) << button->name();
  }

  template <class Exercise>
  static Exercise& exercise() {
    // Looks below the current step only, so the step must have been reached; the result is
    // dereferenced without a check.
    return *stepper().current_step()->in_children<Exercise>();
  }

  // The dated copies of a question's counts, oldest first, as "right/wrong".
  static std::vector<std::string> filed(const Profile& profile, std::string_view question) {
    std::vector<std::string> copies;
    // The map's order by date gives the order of the copies, so back() is the latest.
    for (const auto& [date, copy] : profile.find_lesson("M2", "L1")->historiqueEval) {
      if (copy->QuestionId == question)
        copies.push_back(fmt::format("{}/{}", copy->reponseCorrect, copy->reponseFausse));
    }
    return copies;
  }
};

// The threshold is 3 s for a choice and 7 s for true or false; a replay of the step starts the count again.
TEST_F(TimelineExercises, TheAdvisorTakesAnAnswerAsFastOnlyBelowTheThresholdOfItsExercise) {
  struct Case {
    int step_index;
    double seconds;
    bool replayed;
    bool offers_to_skip;
  };
  for (const Case& row : {Case{2, 2.9, false, true},
                          {2, 3.0, false, false},
                          {3, 6.0, false, true},
                          {3, 7.0, false, false},
                          {2, 2.9, true, false}}) {
    // Each row gets a fresh app, so no count or offer is carried over from the row before.
    restart();
    // Indexes start at 0 while the step names start at 1: index 2 is P3 and index 3 is P4.
    resume_at("M2_L1", row.step_index);
    const std::string step = row.step_index == 2 ? "P3" : "P4";
    wait_for_step(step);
    // With one fast answer already counted, a second one brings the offer. Set before the replay,
    // it also shows that the replay clears it: 2.9 s is fast, yet the last row expects no offer.
    Proposition::bonneReponseRapide() = 1;  // an earlier fast answer
    if (row.replayed) {
      stepper().RedoTimeline();
      wait_for_step(step);
    }
    // The answer comes exactly that long after the attempt began.
    if (row.step_index == 2) {
      QcmScript& choice = exercise<QcmScript>();
      // Started by hand, so that the time spent reaching the step does not count towards the
      // threshold.
      choice.Begin();
      seconds(row.seconds);
      choice.goodToggle->set_on(true);
      choice.validateQcm();
    } else {
      VoF_Script& statement = exercise<VoF_Script>();
      statement.Begin();
      seconds(row.seconds);
      // The statement is false, so the button for "wrong" is the right answer. It has to be
      // selected before buttonClick() is called.
      ui_events().select(statement.wrongButton->object());
      statement.buttonClick();
    }
    EXPECT_EQ(object("NextPart").active(), row.offers_to_skip)
        << step << " after " << row.seconds << " s" << (row.replayed ? ", replayed" : "");
  }
}

TEST_F(TimelineExercises, ATrueOrFalseAnswerIsFiledAloneUnderItsDate) {
  resume_at("M2_L1", 3);
  tap_when_ready("Answers/Yes");
  tap("RedoButton");
  tap_when_ready("Answers/No");
  const std::string question = "M2_L1_P4 VraiFaux";
  // "Yes" is wrong and "No" is right. Each attempt stands alone: a running total would have made
  // the second copy "1/1".
  EXPECT_THAT(filed(*Player::self(), question), testing::ElementsAre("0/1", "1/0"));
  const UserData stored = saved("");
  // The profile on disk must hold the same copies as the one in memory.
  EXPECT_EQ(filed(stored, question), filed(*Player::self(), question));
  const Eval& counts = *stored.find_eval("M2", "L1", question);
  EXPECT_EQ(std::tuple(counts.reponseCorrect, counts.reponseFausse), std::tuple(1, 0));

  // Buttons that the timeline shows again take another answer, which stands alone as well.
  exercise<VoF_Script>().ShowBtn();
  tap("Answers/Yes");
  // The right answer from before is not added, so the result is 0 right and 1 wrong, not 1 and 1.
  const Eval& again = *Player::self()->find_eval("M2", "L1", question);
  EXPECT_EQ(std::tuple(again.reponseCorrect, again.reponseFausse), std::tuple(0, 1));
}

// These counters last for the run, across replays.
TEST_F(TimelineExercises, AChoiceCountsItsRightAndWrongAnswersForTheRun) {
  resume_at("M2_L1", 2);
  wait_for_step("P3");
  // One of these three is right. With the wrong answer given after the replay, that makes 1 right
  // and 3 wrong.
  for (const char* option : {"Ça va mal.", "Bonne nuit !", "Ça va très bien."}) {
    tap_text(option);
    tap("ValidateButton");
  }
  tap("RedoButton");
  wait_for_step("P3");
  tap_text("Ça va mal.");
  tap("ValidateButton");
  const auto& counters = Player::self()->eval;
  EXPECT_EQ(std::pair(counters.at("M2_L1_P3 QCM_c"), counters.at("M2_L1_P3 QCM_w")), std::pair(1, 3));
}

// Each zone opens an attempt when the step is entered, but once the first has filed the counts the others
// would file zeros over them.
TEST_F(TimelineExercises, ABoardFilesItsLastAttemptOnceWhenItIsEnteredAgain) {
  resume_at("M2_L1", 5);
  wait_for_step("P6");
  // Both tiles go to the same zone, which is right for one and wrong for the other, hence "1/1"
  // below.
  drag("Tile1", "Zone2");
  drag("Tile2", "Zone2");
  tap("NextButton");
  // Going back enters P6 a second time, which is when zeros could be filed over the counts.
  tap("PreviousButton");
  ASSERT_TRUE(is_at("P6"));
  const std::vector<std::string> copies = filed(*Player::self(), "M2_L1_P6 DragDrop");
  // Stops here when nothing was filed, as back() on an empty vector is undefined.
  ASSERT_FALSE(copies.empty());
  EXPECT_EQ(copies.back(), "1/1");
}

TEST_F(TimelineExercises, EveryLandingTileSavesTheProfile) {
  resume_at("M2_L2", 6);
  wait_for_step("P7");
  const std::filesystem::path file = SaveSystem::save_file(Player::self()->playerName);
  // With the old file gone, finding one later proves that a save took place after this point.
  std::filesystem::remove(file);
  const auto landed = [] {
    const auto& counters = Player::self()->eval;
    // The key is looked up first because at() throws while the counters do not exist yet.
    return counters.contains("M2_L2_P7 Tetris_c") &&
           counters.at("M2_L2_P7 Tetris_c") + counters.at("M2_L2_P7 Tetris_w") > 0;
  };
  wait_until("a tile lands", landed);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(TimelineExercises, OpenQuestionsHoldTheStepUntilTheLastIsAsked) {
  resume_at("M2_L2", 10);
  wait_for_text("Comment tu t'appelles ?");
  const Ref<Director> timeline = stepper().CurrentTask();
  // The timeline must be held short of its end: five seconds more do not move it, and it runs out
  // only after both taps on "NextWord".
  const double held_at = timeline->time();
  seconds(5);
  EXPECT_EQ(timeline->time(), held_at);
  EXPECT_LT(held_at, timeline->duration());
  for (int question = 0; question < 2; ++question) tap_when_ready("NextWord");
  seconds(3);
  EXPECT_EQ(timeline->time(), timeline->duration());
}

TEST_F(TimelineExercises, ABlinkThatIsCutShortLeavesItsButtonVisible) {
  resume_at("M2_L1", 2);
  tap_text("Ça va très bien.");
  tap("ValidateButton");
  // The right answer sets the next button blinking, which the helper then interrupts.
  replay_in_the_middle_of_a_blink(stepper().nextButton);

  restart();
  resume_at("M2_L2", 7);
  ToPronounce::showing()->NextWord(3);
  replay_in_the_middle_of_a_blink(stepper().next_icon());
}

TEST_F(TimelineExercises, NothingTouchesALessonThatIsOnItsWayOut) {
  resume_at("M2_L1", 7);
  Player& learner = *Player::self();
  const std::string last_step = stepper().current_step()->name();
  // A recorded right answer and a visible "NextPart" serve as markers for what happens below.
  learner.reponse(true, learner, "M2", "L1", last_step);
  object("NextPart").set_active(true);
  stepper().NextTimeline();
  // The lesson is already leaving, so this replay must neither show the button again nor touch the
  // recorded answer.
  stepper().RedoTimeline();
  EXPECT_FALSE(object("NextPart").active());
  EXPECT_EQ(learner.find_eval("M2", "L1", last_step)->reponseCorrect, 1);
}

TEST_F(TimelineExercises, FallingTilesAreBuiltFromTheirTable) {
  resume_at("M2_L2", 6);
  wait_for_step("P7");
  TetrisHandler& game = *find_component<TetrisHandler>();
  game.lessonPart = "Sort";
  // Four rows but three zones: " Fruit " is trimmed and joins "Fruit". The tiles come one at a
  // time in the table's order, so "pomme" shows while "chat" does not.
  game.answersText = {{"Fruit", "pomme"}, {"Animal", "chat"}, {" Fruit ", "poire"}, {"Couleur", "bleu"}};
  game.Populate();
  EXPECT_EQ(game.dropZones->child_count(), 3);
  EXPECT_TRUE(shows_text("Couleur") && shows_text("pomme") && !shows_text("chat"));
  // Left alone, every tile falls into the first zone.
  seconds(40);
  // The first zone is "Fruit": "pomme" and "poire" are right there, "chat" and "bleu" wrong. The
  // counters take their prefix from lessonPart.
  EXPECT_EQ(Player::self()->eval["Sort_c"], 2);
  EXPECT_EQ(Player::self()->eval["Sort_w"], 2);
}

TEST_F(TimelineExercises, ATileNamedLikeARankBringsItsAnswerThereUntilTheStepIsLeft) {
  resume_at("M2_L1", 6);
  // Changed before the replay, so that the step is entered again with the new rank in place.
  component<Label>("Zones/Zone1/Rank").set_text("Tile2");
  tap("RedoButton");
  wait_for_step("P7");
  const Object& answer = *component<DropZone>("Zones/Zone1").goodAnswer;
  // A copy, since the answer itself is about to move.
  const Vec3 home = answer.position();
  drag("Tiles/Tile2", "Zones/Zone1");
  EXPECT_NEAR(answer.position().y, object("Zones/Zone1").position().y, 0.01);
  // Leaving the step must send the answer back to where it was.
  tap("NextButton");
  EXPECT_NEAR(answer.position().y, home.y, 0.01);
}

TEST_F(TimelineExercises, ReelsRepeatTheirOptionsAndSettleOnlyOnceTheyAreSlow) {
  resume_at("M2_L2", 8);
  wait_for_step("P9");
  const auto elements = [](std::string_view reel) { return component<ScrollView>(reel).content->children(); };
  const auto reel1 = elements("Reel1");
  // The three options are repeated 16 times, so element i shows option i % 3.
  ASSERT_EQ(reel1.size(), 48u);
  for (std::size_t index = 0; index < reel1.size(); ++index)
    ASSERT_EQ(first_text(reel1[index]), (std::array{"Bonjour,", "Bonsoir,", "Salut,"}[index % 3])) << index;
  const auto reel2 = elements("Reel2");
  const auto shows = [](const Ref<Object>& element) {
    // The first flag is for the picture, the second for the text; an element lacking one of them
    // has that part disabled.
    return std::pair(element->in_children<Image>()->enabled(), element->in_children<Label>()->enabled());
  };
  EXPECT_EQ(shows(reel2[3]), std::pair(true, false)) << "a picture alone";
  EXPECT_EQ(shows(reel2[5]), std::pair(false, true)) << "a text alone";

  ScrollView& reel = component<ScrollView>("Reel1");
  RouletteDrag& snapper = component<RouletteDrag>("Reel1");
  const float resting = reel.content->rect().anchored_position().y;
  frames(10);
  EXPECT_EQ(reel.content->rect().anchored_position().y, resting) << "a reel that stands still stays";
  // A speed of 199 already counts as slow, so a single frame is enough to stop the reel and set it
  // on the nearest element.
  reel.velocity = {0, 199};
  frames(1);
  EXPECT_EQ(reel.velocity, Vec2(0));
  EXPECT_NEAR(reel.content->rect().anchored_position().y, snapper.FindNearestElementPosition().second, 0.001);
  EXPECT_NE(reel.content->rect().anchored_position().y, resting);
}

TEST_F(TimelineExercises, ARotatorTipsOverByThePointersHeight) {
  load("objects: [{name: Dial, rotation: [0, 20, 0], DragRotate: }]");
  PointerEvent event;
  event.position = {0, 30};
  component<DragRotate>("Dial").OnDrag(event);
  const Vec3 angles = to_euler(object("Dial").local_rotation());
  // The pointer's height of 30 becomes the angle around x in degrees, while the 20 around y is
  // kept.
  EXPECT_NEAR(angles.x, 30, 0.01);
  EXPECT_NEAR(angles.y, 20, 0.01);
}

}  // namespace

}  // namespace rilobix
