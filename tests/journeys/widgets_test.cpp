/*
 * Tries out single widgets in a scene of their own: animators, text tools, a slider, mesh
 * simplification, keys and cameras. Two further tests need no scene and check the curve smoothing
 * and the Bengali code tables by calling them directly. Within the scene tests the gestures build
 * on one another, so a later expectation counts on the state that earlier taps left.
 */
#include <glm/geometric.hpp>

#include "core/languages/bengali_codes.h"
#include "core/widgets/smooth_curve.h"
#include "core/widgets/step_animators.h"
#include "engine/animation/animator.h"
#include "engine/input/input_state.h"
#include "engine/render/world/camera.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "support/journey.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;

using Widgets = Journey;

TEST_F(Widgets, AnimatorsTourTheirStepsAndComeBack) {
  start("Widgets");
  const Vec3 home = object("Mover").local_position();
  for (const bool first_tour : {true, false}) {
    tap("Tour");
    seconds(0.4);
    // At 0.4 seconds the mover is more than 30 units out on the first tour only. The second tour
    // must not have reached that distance by then.
    EXPECT_EQ(object("Mover").local_position().x > home.x + 30, first_tour);
    EXPECT_GT(object("Grower").local_scale().x, 1.3f);
    seconds(0.8);
    // Angles are read from 0 to 360, so a turn to -30 shows as 330. Above 325 means less than 35
    // degrees past zero, backwards.
    EXPECT_GT(to_euler(object("Turner").local_rotation()).z, 325) << "on its way to a negative angle";
    seconds(1);
    // By now 2.2 seconds have passed since the tap, and no animator may still be moving.
    for (const auto& animator : find_components<StepAnimator>())
      EXPECT_FALSE(animator->move) << animator->name();
    EXPECT_LE(glm::distance(object("Mover").local_position(), home), 0.5f);
  }
}

TEST_F(Widgets, TextToolsSliderAndMeshes) {
  start("Widgets");
  // The second drag starts from the 7 where the first one left the slider.
  for (const auto& [pixels, settled] : {std::pair(130.0f, 7.0f), {-200.0f, 3.0f}}) {
    drag_by("Handle Area/Handle", {pixels, 0});
    EXPECT_EQ(component<Slider>("Slider").value(), settled);
  }
  EXPECT_EQ(text_of("Arabic"), "الدرس ١٢");
  EXPECT_THAT(object("Words").children(), SizeIs(3));

  tap("Left");
  tap("Copy");
  tap("Copy");
  EXPECT_EQ(text_of("Copies"), "Le chat dort ici.\nLe chat dort ici.\n");
  const auto characters = component<Label>("Phrase").laid_out().characters();
  // In "Le chat dort ici." characters 3 to 6 spell "chat". The underline reaches from the left
  // edge of the c to the right edge of the t, and its centre is the mean of the two.
  EXPECT_NEAR(object("Underline").rect().size().x, characters[6].quad.max.x - characters[3].quad.min.x, 0.01);
  EXPECT_NEAR(object("Underline").local_position().x,
              (characters[6].quad.max.x + characters[3].quad.min.x) / 2, 0.01);

  const MeshRenderer& body = component<MeshRenderer>("Body");
  // Counted before the first tap, since each one replaces the mesh and adds a suffix to its name.
  const std::size_t triangles = body.mesh()->triangle_count();
  tap("Simplify");
  tap("Simplify");
  EXPECT_LT(body.mesh()->triangle_count(), triangles * 0.75);
  EXPECT_THAT(body.mesh()->name, EndsWith("_simplified_simplified"));
  screenshot("widgets");
}

TEST_F(Widgets, KeysWalkPulseAndChangeTheCamera) {
  start("Widgets");
  input_state().input.feed_key_down(Key::kRight);
  seconds(0.5);
  EXPECT_EQ(component<Animator>("Rilo").state(), "Walk");
  // The key is released before the position is checked, or Rilo would walk on during the next
  // press.
  input_state().input.feed_key_up(Key::kRight);
  press(character_key('c'));
  EXPECT_NEAR(object("Rilo").position().x, 1, 0.05);
  EXPECT_EQ(component<Animator>("Rilo").state(), "idle");
  EXPECT_TRUE(component<Camera>("Side").enabled() && !component<Camera>("Front").enabled());

  press(character_key('i'));
  // Growth is awaited first: a star still small would satisfy the second wait at once.
  wait_until(
      "the star has grown", [] { return object("Pulsing star").local_scale().x > 4.8f; }, 2);
  wait_until(
      "the star has shrunk", [] { return object("Pulsing star").local_scale().x < 1.2f; }, 2);
}

TEST(SmoothCurve, IsTheBezierCurveOfItsPoints) {
  const std::vector<Vec3> corner = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
  // At t = 0.5 the three points weigh 1/4, 1/2 and 1/4, so x is 2 + 1 = 3 and y is 1. A smoothness
  // of 0.4 still gives one point for each given one.
  EXPECT_THAT(SmoothCurve::MakeSmoothCurve(corner, 0.4f), ElementsAre(corner[0], Vec3(3, 1, 0), corner[2]));
  // Three points at 2.5 give 6, not 7: the smoothness counts as 2.
  EXPECT_THAT(SmoothCurve::MakeSmoothCurve(corner, 2.5f), SizeIs(6));
  EXPECT_THAT(SmoothCurve::MakeSmoothCurve(std::span(corner).last(1), 1), ElementsAre(corner[2]));

  std::vector<Vec3> stroke(120);
  for (int i = 0; i < 120; ++i) stroke[i] = {i, i * i % 17, 0};
  const std::vector<Vec3> curve = SmoothCurve::MakeSmoothCurve(stroke, 2);
  for (const int index : {1, 77, 238}) {
    // 120 points at smoothness 2 make 240, so index 239 would be t = 1.
    const float t = static_cast<float>(index) / 239;
    std::vector<Vec3> folded = stroke;
    // Each pass mixes every point with its next neighbour and drops the last, until one is left.
    // This needs no binomial coefficients, which outgrow 64-bit integers at degree 119.
    for (; folded.size() > 1; folded.pop_back()) {
      for (std::size_t j = 0; j + 1 < folded.size(); ++j) folded[j] += (folded[j + 1] - folded[j]) * t;
    }
    EXPECT_LT(glm::distance(curve[index], folded[0]), 1e-3f);
  }
}

TEST(BengaliCodes, FollowTheFontsOrder) {
  const UnicodeAnsiHandler codes;
  EXPECT_THAT(codes.unicode_ansi_dict, SizeIs(85));
  // One letter can need two codes, as the first pair shows. The sign U+0981 is escaped because it
  // is a combining mark.
  for (const auto& [letter, code] :
       {std::pair("আ", "Av"), {"ই", "B"}, {"থ", "_"}, {"ৎ", "r"}, {"\u0981", "u"}, {"০", "0"}}) {
    EXPECT_EQ(codes.unicode_ansi_dict.at(letter), code);
  }
  EXPECT_EQ(codes.english_alphabet_dict.at("@"), "\u010A");
  EXPECT_EQ(codes.english_alphabet_dict.at("z"), "ľ");
}

}  // namespace
}  // namespace rilobix
