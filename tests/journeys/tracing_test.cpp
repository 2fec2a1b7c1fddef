/*
 * Traces letters with a simulated pointer and checks that correct strokes are kept and wrong ones
 * vanish. The fixture reads the current letter's paths from the game, converts their points from
 * the world to the screen and feeds them to the input as presses and moves. A letter's strokes
 * have to be drawn in order, and the paths must be read again after each change of letter.
 */
#include "engine/audio/mixer.h"
#include "engine/input/input_state.h"
#include "engine/physics/colliders.h"
#include "engine/render/world/camera.h"
#include "engine/scene/lifecycle.h"
#include "support/course_journey.h"
#include "timeline_lessons/tracing/writing_handler.h"

namespace rilobix {
namespace {

using testing::SizeIs;

class Tracing : public CourseJourney {
 protected:
  static WritingHandler& game() { return component<WritingHandler>("Letters"); }
  static Vec2 on_screen(Vec2 point) { return Vec2(Camera::main()->world_to_screen({point, 0})); }
  static std::vector<Ref<Object>> lines() { return find_all_tagged("LineRenderer"); }

  // These are sprites in the world, so their position goes through the camera before it can be
  // tapped.
  void press_sprite(std::string_view path) { tap_at(on_screen(Vec2(object(path).position()))); }

  static std::vector<std::vector<Vec2>> strokes() {
    std::vector<std::vector<Vec2>> all;
    // The points are copied, so the list stays usable while the drawing goes on.
    for (const auto& path : game().letters.at(WritingHandler::currentLetterIndex())->get_all<PathCollider>())
      all.push_back(path->points);
    return all;
  }

  // From corner to corner in one frame each, and a little off the middle.
  void trace(const std::vector<Vec2>& corners) {
    // About 0.16 units off the path, which still has to pass as a correct stroke.
    const Vec2 wobble(0.12f, -0.1f);
    input_state().input.feed_pointer_down(on_screen(corners.front() + wobble));
    for (const Vec2& corner : corners) {
      input_state().input.feed_pointer_move(on_screen(corner + wobble));
      frames();
    }
    input_state().input.feed_pointer_up(on_screen(corners.back() + wobble));
    frames();
  }
};

TEST_F(Tracing, EveryCapitalCanBeTracedAndTheLastLeadsBackToTheAlphabet) {
  start_in_the_menu_as("Zoé");
  open_module("M00");
  screenshot("alphabet_menu");
  press_sprite("A-0");
  wait_for_scene("M00_L01");
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    for (const auto& stroke : strokes()) {
      ASSERT_FALSE(game().letterDone) << letter;
      trace(stroke);
    }
    ASSERT_TRUE(game().letterDone) << letter;
    seconds(0.6);
    if (letter == 'R') screenshot("alphabet_won");
    press_sprite("Win/Go on");
    // After Z there is no next letter to wait for, since Go on leads back to the menu.
    if (letter < 'Z') seconds(0.4);
  }
  wait_for_scene("M00_MenuScene", 1);
  EXPECT_TRUE(saved("Zoé").modules.empty());
}

TEST_F(Tracing, WrongStrokesVanishAndTheDrawingCanBeSeenAgainAndErased) {
  start("M00_MenuScene");
  press_sprite("B-1");
  wait_for_scene("M00_L01");
  const auto all = strokes();
  const std::vector<Vec2> backwards(all[0].rbegin(), all[0].rend());
  // Starts and ends where it should but strays to (-3, 0) between, so checking the ends alone
  // would let it pass.
  const std::vector<Vec2> leaving{all[0].front(), {-3, 0}, all[0].back()};
  // Three ways to be wrong: the right stroke reversed, the second stroke drawn first, and a stroke
  // that leaves its path.
  for (const auto& wrong : {backwards, all[1], leaving}) {
    mixer().forget_played();
    trace(wrong);
    EXPECT_THAT(lines(), SizeIs(0));
    EXPECT_EQ(mixer().played().back(), "wrong");
  }
  trace(all[0]);
  trace(all[1]);
  EXPECT_THAT(lines(), SizeIs(2));
  resize_window(1024, 768);
  screenshot("alphabet_tracing");

  trace(all[2]);
  seconds(0.6);
  press_sprite("Win/Close");
  seconds(0.4);
  EXPECT_TRUE(game().letterDone && object("Letters/B").active());
  press_sprite("Erase");
  EXPECT_THAT(lines(), SizeIs(0));
  press_sprite("Previous");
  // B is the second letter, so this tap has nowhere further back to go and A stays shown.
  press_sprite("Previous");
  EXPECT_TRUE(object("Letters/A").active());

  press(Key::kEscape);
  wait_for_scene("M00_MenuScene", 1);
  // Within a letter the key only goes back to the menu. Once there, it may leave the app.
  EXPECT_FALSE(lifecycle().has_quit());
  EXPECT_TRUE(lifecycle().back_key_leaves_app);
}

}  // namespace
}  // namespace rilobix
