/*
 * Plays the board activities of lesson M1_L2 as a child would, by dragging, tapping and speaking,
 * and checks judgements, sounds and saved results. One long journey goes through the lesson from
 * step to step; the other tests start directly at a step and try what can go wrong there. The
 * helpers find tiles by their text and zones by their position, and sum up a board as one letter
 * per zone. Since activity() means the current one, they are to be used once the wanted step has
 * been reached.
 */
#include "activities/boards/drag_and_drop.h"
#include "activities/boards/falling_items.h"
#include "activities/boards/tiles.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/input/input_state.h"
#include "engine/ui/graphics/image.h"
#include "support/lesson_journey.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using testing::ElementsAre;

class BoardJourney : public LessonJourney {
 protected:
  static Object& tile(std::string_view text) {
    // A tile that lies in a zone is inactive, so inactive ones are searched too.
    for (const auto& each : activity().object().all_in_children<Drag>(Inactive::include)) {
      if (each->data->text == text) return each->object();
    }
    throw std::runtime_error("no such tile");
  }
  static Object& zone(int index) { return find_object("Zones")->child(index); }
  static Object& slot(int index) { return *zone(index).find("Slot"); }

  void place(std::initializer_list<std::string_view> texts) {
    // The first text goes to the first zone, and so on; zones after the last text are left as they
    // are.
    for (int index = 0; const std::string_view text : texts) drag(tile(text), zone(index++));
  }

  // One letter a zone: empty, holding, right or wrong.
  static std::string zone_states() {
    const Activity& board = activity();
    std::string states;
    for (const auto& each : board.object().all_in_children<Drop>()) {
      // The state is read from the colour that the player sees. Any colour other than the first
      // three counts as wrong.
      const Color colour = each->dropZoneImage->color;
      states += colour == board.normalColor      ? 'e'
                : colour == board.selectionColor ? 'h'
                : colour == board.correctColor   ? 'r'
                                                 : 'w';
    }
    return states;
  }

  static std::string category() { return activity().option_at(activity().currentOptionIndex)->note; }
  static std::string other_category() { return category() == "fruits" ? "animaux" : "fruits"; }
  static bool item_falls() { return is_shown("Lane"); }
  void wait_for_item() {
    wait_until("an item to steer", [] { return can_tap("Lane/Handle"); });
    seconds(2.5);  // clear of the top bar
  }
  void steer_to(const std::string& side) {
    // Moves the handle sideways only; the fall goes on by itself.
    drag_by("Lane/Handle", {middle_of("Zones/" + side).x - middle_of("Lane/Handle").x, 0});
  }
  void say(const std::string& words) {
    tap_when_ready("Speak");
    scripted_device().hear(words);
    seconds(1.2);
  }
  void wait_for_landing() {
    wait_until("the landing", [] { return !item_falls(); });
  }
};

TEST_F(BoardJourney, PlaysEveryBoardOfTheLesson) {
  scripted_device();
  start_at("M1_L2", "P2");
  // The first two are swapped on purpose, to get two wrong zones and a right one.
  place({"une banane", "une pomme", "une fraise"});
  tap("Validate");
  EXPECT_EQ(zone_states(), "wwr");
  screenshot("board_judged");
  wait_for_feedback();
  // Dragging a zone moves its tile: the banana goes to the second zone and sends the apple there
  // home, from where it is put into the first.
  drag(zone(0), zone(1));
  drag(tile("une pomme"), zone(0));
  tap("Validate");

  wait_for_step("P3");
  // The window changes size between drags, so places are worked out anew for every one of them.
  resize_window(1920, 1080);
  place({"un lapin"});
  screenshot("board_animals_1080");
  drag(tile("un oiseau"), zone(1));
  drag(tile("un poisson"), zone(2));
  resize_window(1024, 768);
  tap("Validate");

  wait_for_step("P4");
  place({"mange", "je"});
  screenshot("board_order_4x3");
  // Forgets earlier sounds, so that the list holds just what Listen plays: the words in the order
  // of their slots, even when that order is wrong.
  mixer().forget_played();
  tap("Listen");
  seconds(3);
  EXPECT_THAT(mixer().played(), ElementsAre("M1_L2_Rilo_mange", "M1_L2_Rilo_je"));
  // Tapping the slots takes the two words out again, so that they can be placed in the right
  // order.
  tap(slot(0));
  tap(slot(1));
  place({"je", "mange", "une banane"});
  resize_window(1280, 720);
  tap("Validate");

  wait_for_step("P5");
  for (int item = 0; item < 4; ++item) {
    wait_for_item();
    steer_to(category());
    if (item == 0) {
      seconds(1);
      screenshot("board_falling");
    }
    wait_for_landing();
  }

  wait_for_step("P6");
  // The list counts from 0 with P1, so index 4 is P5, the sorting game just finished.
  EXPECT_EQ(manager().activities[4].GetLastScore(), 1);
  EXPECT_EQ(times_heard("right"), 3);  // the last item is praised instead
  for (const char* said : {"salut", "merci beaucoup", "au revoir"}) say(said);

  wait_for_step("P7");
  tap_when_ready("No");
  wait_until("the next question", [] { return can_tap("Yes"); });
  screenshot("board_assessment");
  // The No to the first question has brought up L1, the lesson to go back to. L2 is not there
  // before the recap.
  EXPECT_TRUE(shows_text("Tu connais les fruits"));
  EXPECT_TRUE(is_shown("L1"));
  EXPECT_FALSE(is_shown("L2"));
  tap("Yes");
  wait_until("the recap", [] { return can_tap("L2"); });
  tap("L1");

  wait_for_scene("M1_L1");
  EXPECT_EQ(saved_counts("M1_L2", "P2"), "1/1");
  EXPECT_EQ(saved_counts("M1_L2", "P3"), "1/0");
  EXPECT_EQ(saved_counts("M1_L2", "P4"), "1/0");
  EXPECT_FLOAT_EQ(SaveSystem::LoadDataByName("")->find_lesson("M1", "L2")->score_as_counted(), 3.5f / 4);
  EXPECT_EQ(SaveSystem::LoadDataByName("")->currentTimeline, 0);
}

TEST_F(BoardJourney, ATileLiesInOneZoneOrAtHome) {
  start_at("M1_L2", "P2");
  const Vec2 home_place = tile("une pomme").position();
  // Lets go where there is no zone, so the tile returns home.
  drag_between(home_place, {640, 20});
  EXPECT_EQ(Vec2(tile("une pomme").position()), home_place);
  EXPECT_EQ(times_heard("Bix_pomme"), 1);

  drag(tile("une banane"), zone(0));
  EXPECT_FALSE(tile("une banane").active());
  // A zone holds one tile: the second sends the first home, where it is active again.
  drag(tile("une pomme"), zone(0));
  EXPECT_TRUE(tile("une banane").active());
  EXPECT_EQ(zone_states(), "hee");

  drag(zone(1), zone(0));  // a drop without a tile
  EXPECT_TRUE(tile("une pomme").active());
  EXPECT_EQ(zone_states(), "eee");
  // Empty zones are judged as well, and each counts as a wrong answer.
  tap("Validate");
  EXPECT_EQ(zone_states(), "www");
  EXPECT_EQ(activity().wrongAnswersCount, 3);
}

TEST_F(BoardJourney, ValidatesByItselfAfterEnoughDrops) {
  // Matching counts drops, and ordering counts tiles.
  const struct {
    const char *step, *text, *states;
  } cases[] = {{"P2", "une pomme", "www"}, {"P4", "je", "eeh"}};
  // One tile is carried through three zones. For P2 these are three drops, so the board judges
  // itself and all the zones are wrong, two of them being empty. For P4 it is still a single tile,
  // so nothing is judged and the last zone merely holds it.
  for (const auto& [step, text, states] : cases) {
    start_at("M1_L2", step);
    manager().current_activity().as<TileBoard>()->autoValidate = true;
    drag(tile(text), zone(0));
    drag(zone(0), zone(1));
    drag(zone(1), zone(2));
    EXPECT_EQ(zone_states(), states);
  }
}

TEST_F(BoardJourney, ABoardLeftInTheMiddleOfADragOrAFeedbackStartsAfresh) {
  start_at("M1_L2", "P2");
  place({"une banane"});
  const Vec2 from = tile("une pomme").position();
  // The pointer is fed by hand, because drag() would also let go, and the activity has to change
  // while the tile is still held.
  input_state().input.feed_pointer_down(from);
  frames();
  input_state().input.feed_pointer_move(from + Vec2(0, 60));
  frames();
  manager().OnClickNextButton();
  // The release comes after the board was left and must not put the tile anywhere.
  input_state().input.feed_pointer_up(from);
  frames();
  tap("Previous");

  wait_for_step("P2");
  EXPECT_EQ(zone_states(), "eee");
  place({"une pomme", "une banane", "une fraise"});
  tap("Validate");
  // Pauses while the feedback on a right answer runs. Resuming starts the step afresh: the zones
  // are empty, and the old feedback neither moves on nor keeps Validate locked.
  tap("PauseButton");
  tap("Resume");
  wait_for_step("P2");
  EXPECT_EQ(zone_states(), "eee");
  EXPECT_TRUE(can_tap("Validate"));
}

TEST_F(BoardJourney, AnItemFallsAgainAfterAWrongAnswerAndHangsDuringAPause) {
  start_at("M1_L2", "P5");
  wait_for_item();
  steer_to(other_category());
  wait_for_landing();
  wait_for_item();
  EXPECT_EQ(times_heard("wrong"), 1);
  // The wrong answer has not moved on, so the same item falls again.
  EXPECT_EQ(activity().currentOptionIndex, 0);

  // Tapping a zone answers as well as steering does. Next then cuts the feedback short; had the
  // feedback also pressed it, the index would be 2.
  tap("Zones/" + category());
  tap("Next");
  seconds(2);
  EXPECT_EQ(activity().currentOptionIndex, 1);  // the feedback has not pressed next as well

  tap("PauseButton");
  const Vec2 place_in_air = middle_of("Lane");
  seconds(10);
  EXPECT_EQ(middle_of("Lane"), place_in_air);
  tap("Resume");
  wait_for_item();

  tap("Zones/" + other_category());
  wait_for_feedback();
  // Leaves during the feedback. Speech that was still to come must be dropped with the activity.
  tap("dot 7");
  mixer().forget_played();
  seconds(2);
  EXPECT_EQ(times_heard("M1_L2_Bix"), 0);
}

TEST_F(BoardJourney, WithoutReplayAWrongItemIsGone) {
  start_at("M1_L2", "P5");
  manager().current_activity().as<Tetris>()->replayIfWrong = false;
  for (int item = 0; item < 4; ++item) {
    wait_for_item();
    // The index rises with every wrong answer. An assertion is used because the rest of the loop
    // makes no sense with another item.
    ASSERT_EQ(activity().currentOptionIndex, item);
    tap("Zones/" + other_category());
  }
  // All four items are used up, but the game is not won: it stays at P5, and nothing falls any
  // more.
  seconds(6);
  EXPECT_TRUE(is_at("P5"));
  EXPECT_FALSE(item_falls());
}

TEST_F(BoardJourney, NextDuringTheTalkOfTheSortingGameLeavesIt) {
  start_at("M1_L2", "P4");
  // The first tap leads to P5. The second comes before an item falls, so it leaves the game and
  // does not skip an item.
  tap("Next");
  tap("Next");
  EXPECT_TRUE(is_at("P6"));
}

TEST_F(BoardJourney, TheSelfAssessmentCanBeWalkedBackAndAnsweredAgain) {
  start_at("M1_L2", "P7");
  tap_when_ready("No");
  tap_when_ready("Yes");
  wait_until("the recap", [] { return can_tap("L2"); });
  EXPECT_EQ(times_heard("recap"), 1);

  // From the recap back to the second question, which is read out again, and then to the first,
  // whose answers stay hidden until it has been asked.
  tap("Previous");
  frames(3);
  EXPECT_EQ(times_heard("know_words"), 2);
  tap("Previous");
  frames(3);
  EXPECT_FALSE(is_shown("Yes"));
  tap_when_ready("Yes");
  // Yes replaces the earlier No, so L1 is no longer offered.
  EXPECT_FALSE(is_shown("L1"));
  tap("dot 0");
  mixer().forget_played();
  seconds(2);
  EXPECT_EQ(times_heard("know_"), 0);
}

TEST_F(BoardJourney, AQuestionOfTheSelfAssessmentWaitsForAVoiceThatCutItShort) {
  start_at("M1_L2", "P7");
  const Option first = activity().option_at(0);
  wait_until("the first question", [&] { return activity().audioSource->clip() == first->clip; });
  activity().audioSource->play(activity().option_at(1)->clip);
  // Waits for longer than the first clip lasts. Answers that appeared after that length, without
  // regard to what the source is playing, would show by now.
  seconds(first->clip->length() + 0.5);
  EXPECT_FALSE(is_shown("Yes"));
}

}  // namespace
}  // namespace rilobix
