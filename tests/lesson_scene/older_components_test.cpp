/*
 * Plays the older lesson components in one canvas and watches what reaches the stepper, the labels
 * and the player's records. The fixture loads the scene without a stepper and with AcessButtons
 * disabled, so a test can choose when either comes in. FakeStepper keeps its calls as one string,
 * which shows their order as well as their number.
 */
#include "core/learner/player.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/older/lesson_signals.h"
#include "support/fake_stepper.h"
#include "support/journey.h"

namespace rilobix {
namespace {

class OlderLesson : public Journey {
 protected:
  OlderLesson() {
    load(R"(
objects:
  - prefab: prefabs/Bootstrap
  - prefab: prefabs/ui/canvas
    name: CanvasAll
    tag: CanvasAll
    children:
      - {name: Title, Label: , ShowGameObjectName: }
      - {name: Next, rect: {anchor: right}, Image: }
      - {name: ValidateButton, active: false}
      - name: Tasks
        AcessButtons: {enabled: false}
        children:
          - name: Avis
            id: question
            Auto_Eval:
            children:
              - {name: SubsTextScroll, Label: }
              - name: Panel
                children:
                  - name: Row
                    HorizontalLayout:
                    children:
                      - {name: GoodButton, Image: , Button: {clicked: {target: $question, call: Auto_Eval.clickSmiley}}}
                      - {name: BadButton, Image: , Button: {clicked: {target: $question, call: Auto_Eval.clickSmiley}}}
          - {name: One, active: false, Qcm: }
          - {name: Two, active: false, Vof: }
)",
         "M7_L3");
    // The tests dereference find_lesson for M7 and L3 unchecked, so the player needs a record
    // there first.
    const auto player = Player::self();
    player->reponse(true, *player, "M7", "L3", "M7_L3_P1");
  }

  static FakeStepper& add_stepper() { return object("CanvasAll").add<FakeStepper>(); }
};

TEST_F(OlderLesson, StartsTheStepperAndRecountsTheExercises) {
  const FakeStepper& stepper = add_stepper();
  // The 9 must give way to 2, which fits the one Qcm and the one Vof under Tasks, both inactive.
  Player::self()->find_lesson("M7", "L3")->NbEvals = 9;
  component<AcessButtons>("Tasks").set_enabled(true);
  frames();
  EXPECT_EQ(stepper.calls, "set_up ");
  EXPECT_EQ(Player::self()->find_lesson("M7", "L3")->NbEvals, 2);
}

TEST_F(OlderLesson, SignalsReachTheCanvasAndTheStepper) {
  AcessButtons& signals = component<AcessButtons>("Tasks");
  // Without a stepper these signals must pass without harm, and they are not kept for later: the
  // stepper added below sees one next, not two.
  signals.NextTimeline();
  signals.ActiveWebCam(true);
  signals.ClignoteRedo();

  const FakeStepper& stepper = add_stepper();
  signals.ActiveValidateBtn(true);
  signals.EnableSubsTextScroll(false);
  signals.PauseTimeline();
  signals.NextTimeline();
  EXPECT_TRUE(object("ValidateButton").active());
  EXPECT_EQ(component<Label>("SubsTextScroll").color.a, 0);
  EXPECT_EQ(stepper.calls, "hold next ");

  signals.ClignoteNext();
  // The samples fall at 0.15 s, 0.40 s and so on to 1.90 s. The image is off at three of them and
  // on at the last two.
  seconds(0.15);
  std::string shown;
  for (int i = 0; i < 8; ++i, seconds(0.25)) shown += component<Image>("Next").enabled() ? '#' : '.';
  EXPECT_EQ(shown, "#.#.#.##");
}

TEST_F(OlderLesson, SmileysAreCountedUnderTheirQuestion) {
  EXPECT_EQ(text_of("CanvasAll/Title"), "M7_L3");
  const FakeStepper& stepper = add_stepper();
  // Both buttons call clickSmiley, so the component must tell them apart itself. Good, bad, good
  // gives 2 and 1, and each tap moves the stepper on.
  for (const char* smiley : {"GoodButton", "BadButton", "GoodButton"}) tap(smiley);
  const auto record = Player::self()->find_module("M7")->feedBack.find("Avis");
  ASSERT_TRUE(record);
  EXPECT_EQ(std::pair(record->goodFeedBack, record->badFeedBack), std::pair(2, 1));
  EXPECT_EQ(record->description, "Avis");
  EXPECT_EQ(stepper.calls, "next next next ");
  EXPECT_EQ(text_of("CanvasAll/Title"), "Avis");
}

TEST_F(OlderLesson, ASpawnerLeavesForItsScene) {
  content.write("scenes/Detour.yaml",
                "objects: [{name: Spawner, SpawnLessonCommomObjects: {scene: Common}}]");
  content.write("scenes/Common.yaml", "objects: []");
  scenes().load("Detour");
  wait_for_scene("Common");
}

}  // namespace
}  // namespace rilobix
