/*
 * Loads a small lesson built from inline YAML and checks how the stepper moves through its steps:
 * which ones are active, what reaches the saved profile and which scene follows the last one. The
 * opening helper stores the learner's step before loading the scene, because the stepper picks its
 * starting step from that profile. Tests then call the stepper or the proposition object directly
 * and compare the scene with the learner in memory and on disk. The persistent-object test loads
 * its scenes itself.
 */
#include <tuple>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/clock.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/image.h"
#include "support/course_journey.h"
#include "timeline_lessons/props/scenery_mover.h"
#include "timeline_lessons/stepper/advice_tables.h"
#include "timeline_lessons/stepper/advisor.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

namespace {

using testing::ElementsAre;

constexpr const char* kCanvas = R"(
  - name: CanvasAll
    tag: CanvasAll
    NextScript: {nextButton: Next}
    Proposition:
    children:
      - {name: Next, children: [{name: Image, Image: }]}
      - {name: NextPart, active: false}
      - {name: BacksToPart, active: false}
      - {name: BacksToBegin, active: false}
)";

// Steps are numbered by their place under Tasks: A is 0, the two B are 1 and 2, C is 3. The
// leading line break ends whatever line this text is appended to, and the two-space indent makes
// its entries items of the objects list.
constexpr const char* kSteps = R"(
  - name: Set
    MoveBetween2Points: {endPoint: [10, 0, 0], speed: 2, savePositionForLaterReset: true}
  - name: Tasks
    children:
      - {name: A, Director: {timeline: two_seconds}}
      - {name: B, active: false, Director: {timeline: two_seconds}}
      - {name: B, active: false, Director: {timeline: two_seconds}}
      - {name: C, active: false, Director: {timeline: two_seconds}}
)";

class Stepper : public CourseJourney {
 protected:
  // The timeline file and the profile must both exist before the load, which reads them.
  void open(int saved_step, const std::string& scene = "M7_L1") {
    content.write("two_seconds.yaml", "{duration: 2, tracks: []}");
    UserData learner = store_learner("player");
    learner.currentTimeline = saved_step;
    SaveSystem::SaveUserData(learner);
    load(fmt::format("objects:\n  - prefab: prefabs/Bootstrap{}{}", kCanvas, kSteps), scene);
  }

  static NextScript& stepper() { return *NextScript::self(); }

  // One character per step, in order, with a dash for an inactive one: "-BB-" means that steps 1
  // and 2 are on together.
  static std::string active_steps() {
    std::string names;
    for (const auto& step : stepper().steps()) names += step->active() ? step->name() : "-";
    return names;
  }
};

TEST_F(Stepper, ResumesAtTheSavedStepWithThoseOfItsName) {
  // Saved step 1 also wakes step 2, which shares its name. Numbers outside 0 to 3, such as 4 and
  // -1, fall back to the first step.
  for (const auto& [saved_step, active] :
       {std::pair{0, "A---"}, {1, "-BB-"}, {3, "---C"}, {4, "A---"}, {-1, "A---"}}) {
    restart();
    open(saved_step);
    EXPECT_EQ(active_steps(), active) << saved_step;
    EXPECT_FALSE(stepper().CurrentTask()->is_playing());
    seconds(0.3);
    EXPECT_TRUE(stepper().CurrentTask()->is_playing());
  }
}

TEST_F(Stepper, SavesItsStepsButNotItsJumps) {
  open(0);
  seconds(1);
  EXPECT_NEAR(object("Set").position().x, 2, 0.1);
  stepper().NextTimeline();
  EXPECT_EQ(saved("").currentTimeline, 1);
  EXPECT_NEAR(object("Set").position().x, 0, 0.001);
  stepper().SetTimeline(3);
  EXPECT_EQ(active_steps(), "---C");
  // The jump to C leaves the saved step at 1. Going back then gives 2, one before the step on
  // show, not one before the saved step.
  EXPECT_EQ(saved("").currentTimeline, 1);
  stepper().PreviousTimeline();
  EXPECT_EQ(saved("").currentTimeline, 2);
  stepper().subOnOff(false);
  EXPECT_TRUE(saved("").subOn);
}

// A new attempt at the step's question, without a dated copy of the last one: the exercises file their own.
TEST_F(Stepper, EnteringAStepZeroesItsAttemptButKeepsTheTotals) {
  for (const bool forwards : {true, false}) {
    restart();
    // Both directions arrive at a B: forwards from 0 to 1, backwards from 3 to 2.
    open(forwards ? 0 : 3);
    Player& learner = *Player::self();
    for (const bool right : {true, true, false}) learner.reponse(right, learner, "M7", "L1", "B");
    forwards ? stepper().NextTimeline() : stepper().PreviousTimeline();
    const UserData stored = saved("");
    // The casts give both pointers one type, without which the braced list would not compile. The
    // learner in memory and the saved copy must agree.
    for (const Profile* profile :
         {static_cast<const Profile*>(&learner), static_cast<const Profile*>(&stored)}) {
      const auto question = profile->find_eval("M7", "L1", "B");
      ASSERT_TRUE(question) << (forwards ? "next" : "previous");
      EXPECT_EQ(std::tuple(question->reponseCorrect, question->reponseFausse,
                           question->totalNumberOfCorrectAnswers, question->totalNumberOfWrongAnswers),
                std::tuple(0, 0, 2, 1))
          << (forwards ? "next" : "previous");
      EXPECT_TRUE(profile->find_lesson("M7", "L1")->historiqueEval.empty());
    }
  }
}

TEST_F(Stepper, BlinksNextOnceTheTimelineIsOver) {
  open(0);
  const Image& arrow = component<Image>("Next/Image");
  wait_until(
      "the blink", [&] { return !arrow.enabled(); }, 4);
  EXPECT_EQ(stepper().CurrentTask()->time(), 2);
  stepper().NextTimeline();
  // One second into the new 2-second timeline, the arrow has to be lit again and not yet blinking.
  seconds(1);
  EXPECT_TRUE(arrow.enabled());
}

// Past the last step, or skipping ahead to a step that is behind.
TEST_F(Stepper, GoesOnOnlyToALessonOfItsOwnModule) {
  // M7 and M70 share their first characters, so a comparison by prefix would wrongly take one
  // module for the other.
  const struct {
    const char *lesson, *following, *menu, *opened;
  } cases[] = {{"M7_L1", "M7_L2", "M7_MenuScene", "M7_L2"},
               {"M7_L1", "M70_L1", "M7_MenuScene", "M7_MenuScene"},
               {"M70_L1", "M7_L2", "M70_MenuScene", "M70_MenuScene"}};
  for (const auto& [lesson, following, menu, opened] : cases) {
    content.write("BuildSettings.txt", fmt::format("{}\n{}\n", lesson, following));
    // Both possible destinations exist, so a wrong choice shows up as the wrong scene and not as a
    // failed load.
    for (const char* scene : {following, menu})
      content.write(fmt::format("scenes/{}.yaml", scene), "objects: []");
    for (const bool skipping : {false, true}) {
      restart();
      open(3, lesson);
      if (skipping) {
        // A is step 0, behind the current step 3, so there is nothing ahead to skip to and the
        // lesson ends.
        Proposition::self()->ArrayReponsesSuivante = {"A"};
        Proposition::self()->nextPart();
      } else {
        stepper().NextTimeline();
        // A step back once the lesson is being left must neither cancel the departure nor change
        // the saved step from 0.
        stepper().PreviousTimeline();
      }
      wait_for_scene(opened, 1);
      EXPECT_EQ(saved("").currentTimeline, 0);
      if (!skipping) {
        EXPECT_EQ(saved("").currentLecon, menu);
      }
    }
  }
}

TEST_F(Stepper, OnThePersistentObjectIsBoundToEachNewLesson) {
  content.write("two_seconds.yaml", "{duration: 2, tracks: []}");
  load("objects: [{prefab: prefabs/Persistent, children: [{name: Mx_Ly_P, NextScript: }]}]", "M7_L1");
  // This second scene has steps but no stepper of its own; the one carried over from the first
  // scene must find them and take its menu from the new lesson's name.
  load(fmt::format("objects:{}  - {{name: Lesson, AcessButtons: }}", kSteps), "M8_L1");
  EXPECT_EQ(stepper().menu, "M8_MenuScene");
  seconds(0.3);
  EXPECT_TRUE(component<Director>("A").is_playing());
}

TEST_F(Stepper, TheTestLaunchSendsItToTheStepOfTheTestProfile) {
  open(3);
  store_learner("tester");
  // The tester has to be the current learner before the message is sent, as the step is read from
  // that profile.
  Player::self()->LoadPlayerByName("tester");
  EXPECT_TRUE(LessonDriver::current()->object().send_message("SetCurrentTimeline"));
  EXPECT_EQ(active_steps(), "A---");
}

TEST_F(Stepper, AdviceAfterABoardGoesByItsTimeAndItsMistakes) {
  struct Case {
    double seconds;
    int wrong;
    std::string offered;
  };
  // With limits of 45 and 37 seconds and no mistake, 37 s still counts as quick, 38 s earns no
  // advice and 45 s is already slow. In 5 s, one mistake cancels the offer to move on and two send
  // the learner back.
  for (const Case& row :
       {Case{37, 0, "NextPart"}, {38, 0, ""}, {45, 0, "BacksToPart"}, {5, 1, ""}, {5, 2, "BacksToPart"}}) {
    restart();
    open(0);
    Player& learner = *Player::self();
    learner.reponse(true, learner, "M7", "L1", "A");
    Proposition::bonneReponseRapide() = 1;
    // The start time is set back by the row's seconds, so the elapsed time is exact without
    // waiting.
    Proposition::calculeReponseFauxDragDrop(learner, app_clock().now().plus_seconds(-row.seconds),
                                            Eval("A", 2, row.wrong), 45, 37);
    for (const char* button : {"NextPart", "BacksToPart"})
      EXPECT_EQ(object(button).active(), row.offered == button)
          << row.seconds << " s, " << row.wrong << " wrong";
  }
}

TEST_F(Stepper, GoingBackToTheBeginningForgetsTheAnswers) {
  open(3);
  Player& learner = *Player::self();
  learner.reponse(false, learner, "M7", "L1", "C");
  Proposition::self()->BackToPart();
  EXPECT_EQ(active_steps(), "---C") << "no step teaches this one";
  Proposition::self()->BackToBegin();
  // The beginning reached from C is the pair of B steps, not step A.
  EXPECT_EQ(active_steps(), "-BB-");
  EXPECT_TRUE(learner.find_lesson("M7", "L1")->evals.empty());
}

TEST_F(Stepper, SceneryLoopsOrStopsAtTheEndOfItsPath) {
  open(0);
  seconds(6);
  EXPECT_NEAR(object("Set").position().x, 3, 0.2);
  MoveBetween2Points& mover = component<MoveBetween2Points>("Set");
  mover.loop = false;
  // Stopped before the object is moved by hand, so that the mover resumes from (4, 5). The end
  // point is about 7.8 units away, under 4 s at speed 2, and without looping the object stays
  // there.
  mover.StopMoving();
  object("Set").set_position({4, 5, 0});
  mover.ResumeMoving();
  seconds(6);
  EXPECT_NEAR(object("Set").position().x, 10, 0.1);
  EXPECT_NEAR(object("Set").position().y, 0, 0.001);
}

TEST(AdviceTables, QuotesProtectSeparators) {
  // The comma inside quotes does not split, a doubled quote becomes a single one, and the final
  // comma yields an empty last field.
  EXPECT_THAT(SmartSplit(R"(a,"b,""c""",)"), ElementsAre("a", R"(b,"c")", ""));
}

}  // namespace

}  // namespace rilobix
