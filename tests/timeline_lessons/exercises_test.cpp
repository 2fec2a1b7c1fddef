#include <array>

#include "core/learner/player.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "support/timeline_journey.h"
#include "timeline_lessons/boards/drag_and_drop.h"
#include "timeline_lessons/boards/falling_tiles.h"
#include "timeline_lessons/boards/reels.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/speech/pronunciation.h"

namespace rilobix {

namespace {

class TimelineExercises : public TimelineJourney {
 protected:
  void replay_in_the_middle_of_a_blink(const Ref<Object>& button) {
    const Ref<Image> image = button->get<Image>();
    wait_until("the blink", [&] { return !image->enabled(); });
    stepper().RedoTimeline();
    EXPECT_TRUE(image->enabled()) << button->name();
  }
};

TEST_F(TimelineExercises, ABlinkThatIsCutShortLeavesItsButtonVisible) {
  resume_at("M2_L1", 2);
  tap_text("Ça va très bien.");
  tap("ValidateButton");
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
  learner.reponse(true, learner, "M2", "L1", last_step);
  object("NextPart").set_active(true);
  stepper().NextTimeline();
  stepper().RedoTimeline();
  EXPECT_FALSE(object("NextPart").active());
  EXPECT_EQ(learner.find_eval("M2", "L1", last_step)->reponseCorrect, 1);
}

TEST_F(TimelineExercises, FallingTilesAreBuiltFromTheirTable) {
  resume_at("M2_L2", 6);
  wait_for_step("P7");
  TetrisHandler& game = *find_component<TetrisHandler>();
  game.lessonPart = "Sort";
  game.answersText = {{"Fruit", "pomme"}, {"Animal", "chat"}, {" Fruit ", "poire"}, {"Couleur", "bleu"}};
  game.Populate();
  EXPECT_EQ(game.dropZones->child_count(), 3);
  EXPECT_TRUE(shows_text("Couleur") && shows_text("pomme") && !shows_text("chat"));
  // Left alone, every tile falls into the first zone.
  seconds(40);
  EXPECT_EQ(Player::self()->eval["Sort_c"], 2);
  EXPECT_EQ(Player::self()->eval["Sort_w"], 2);
}

TEST_F(TimelineExercises, ATileNamedLikeARankBringsItsAnswerThereUntilTheStepIsLeft) {
  resume_at("M2_L1", 6);
  component<Label>("Zones/Zone1/Rank").set_text("Tile2");
  tap("RedoButton");
  wait_for_step("P7");
  const Object& answer = *component<DropZone>("Zones/Zone1").goodAnswer;
  const Vec3 home = answer.position();
  drag("Tiles/Tile2", "Zones/Zone1");
  EXPECT_NEAR(answer.position().y, object("Zones/Zone1").position().y, 0.01);
  tap("NextButton");
  EXPECT_NEAR(answer.position().y, home.y, 0.01);
}

TEST_F(TimelineExercises, ReelsRepeatTheirOptionsAndSettleOnlyOnceTheyAreSlow) {
  resume_at("M2_L2", 8);
  wait_for_step("P9");
  const auto elements = [](std::string_view reel) { return component<ScrollView>(reel).content->children(); };
  const auto reel1 = elements("Reel1");
  ASSERT_EQ(reel1.size(), 48u);
  for (std::size_t index = 0; index < reel1.size(); ++index)
    ASSERT_EQ(first_text(reel1[index]), (std::array{"Bonjour,", "Bonsoir,", "Salut,"}[index % 3])) << index;
  const auto reel2 = elements("Reel2");
  const auto shows = [](const Ref<Object>& element) {
    return std::pair(element->in_children<Image>()->enabled(), element->in_children<Label>()->enabled());
  };
  EXPECT_EQ(shows(reel2[3]), std::pair(true, false)) << "a picture alone";
  EXPECT_EQ(shows(reel2[5]), std::pair(false, true)) << "a text alone";

  ScrollView& reel = component<ScrollView>("Reel1");
  RouletteDrag& snapper = component<RouletteDrag>("Reel1");
  const float resting = reel.content->rect().anchored_position().y;
  frames(10);
  EXPECT_EQ(reel.content->rect().anchored_position().y, resting) << "a reel that stands still stays";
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
  EXPECT_NEAR(angles.x, 30, 0.01);
  EXPECT_NEAR(angles.y, 20, 0.01);
}

}  // namespace

}  // namespace rilobix
