/*
 * Plays clips on a puppet's hand and checks, after a set time, where the hand stands or what a
 * camera or the log shows. The fixture writes clips and a controller as YAML and loads one scene
 * from them; tests then switch states, drive a timeline over the controller or load broken files,
 * and let frames run before they look. Clip heights differ from each other and from the scene's
 * own, so a height tells which source moved the hand.
 */
#include "engine/animation/animator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/rig.h"
#include "engine/base/clock.h"
#include "engine/render/world/camera.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::HasSubstr;

class Animation : public SceneTest {
 protected:
  // The hand rests at -2, low holds it at 2, high at 10, and rise takes it from 0 to 20 in two
  // seconds, 10 units a second. The files must be written before load, which refers to the
  // controller by name.
  Animation() {
    write("low", "channels: [{object: Hand, property: position, keys: {0: [0, 2, 0]}}]");
    write("high", "channels: [{object: Hand, property: position, keys: {0: [0, 10, 0]}}]");
    write("rise", "channels: [{object: Hand, property: position, keys: {0: [0, 0, 0], 2: [0, 20, 0]}}]");
    write("controller", R"(
bools: [up]
layers:
- states:
    Low: {clip: low, transitions: [{to: High, when: {up: true}, fade: 1}]}
    High: {clip: high, transitions: [{to: Free, when: {up: false}, fade: 1}]}
    Free:
    Once: {clip: rise, transitions: [{to: Low, at_end: true, fade: 0}]}
    Sequel: {clip: rise, then: high}
    Looping: {clip: rise})");
    load(
        "objects: [{name: Puppet, Animator: {controller: controller}, Camera: , children: [{name: Hand, "
        "position: [0, -2, 0]}]}]");
  }

  void write(const std::string& name, std::string_view yaml) { content.write((name + ".yaml"), yaml); }
  static Animator& animator() { return component<Animator>("Puppet"); }
  static float hand() { return object("Hand").local_position().y; }
  static std::shared_ptr<AnimationClip> clip(std::string_view name) {
    return assets().load<AnimationClip>(name);
  }
};

TEST_F(Animation, BoolsCrossFadeBetweenStatesInGameTime) {
  EXPECT_EQ(hand(), 2);
  animator().set_bool("up", true);
  frames();
  EXPECT_EQ(animator().state(), "High");
  seconds(0.5);
  // Halfway through a one-second fade from 2 to 10 the hand is at 6. It moves 8 units a second, so
  // 0.3 allows about 0.04 s of error.
  EXPECT_NEAR(hand(), 6, 0.3);

  app_clock().time_scale = 0;
  seconds(1);
  EXPECT_NEAR(hand(), 6, 0.3);
  app_clock().time_scale = 1;
  // Half of the fade is left, since the second spent at time scale 0 did not count; 0.6 s
  // completes it.
  seconds(0.6);
  EXPECT_EQ(hand(), 10);

  // A state without a clip hands the object back.
  animator().set_bool("up", false);
  seconds(1.1);
  EXPECT_EQ(hand(), -2);
  // Nothing animates the hand in Free, so a position set from outside must survive the next frame.
  object("Hand").set_local_position({0, 7, 0});
  frames();
  EXPECT_EQ(hand(), 7);
}

TEST_F(Animation, AStatePlayedByNameLoopsOrLeavesAtItsEnd) {
  // All three play rise, so 1.5 s gives 15. At 2.5 s Looping is 0.5 s into its second round, at 5;
  // Once has left for Low, at 2; Sequel is still the same state but plays high, at 10.
  for (const auto& [state, after, height] :
       {std::tuple("Looping", "Looping", 5), std::tuple("Once", "Low", 2),
        std::tuple("Sequel", "Sequel", 10)}) {
    animator().play(state);
    seconds(1.5);
    EXPECT_NEAR(hand(), 15, 0.4);
    seconds(1);
    EXPECT_EQ(animator().state(), after);
    EXPECT_NEAR(hand(), height, 0.4);
  }
}

TEST_F(Animation, AnOverrideReplacesAClipForOneAnimatorOnly) {
  // The clone is made before the override is set and keeps playing low at 2. It has a Hand too,
  // hence the path to the first one below.
  Object& twin = object("Puppet").clone();
  animator().overrides = std::make_shared<OverrideController>(*animator().controller());
  animator().overrides->apply({{clip("low"), clip("high")}});
  seconds(0.5);
  EXPECT_EQ(object("Puppet/Hand").local_position().y, 10);
  EXPECT_EQ(twin.child(0).local_position().y, 2);
}

TEST_F(Animation, ATimelineBlendsOverTheControllerUnlessMaskedOrReleased) {
  animator().drive(this, {{clip("high"), 0, 0.25f}, {clip("rise"), 2, 0.25f}}, false);
  frames(2);
  // The two timeline clips weigh 0.25 each and the controller keeps the remaining 0.5: 2.5 + 5 + 1
  // = 8.5.
  EXPECT_NEAR(hand(), 0.25 * 10 + 0.25 * 20 + 0.5 * 2, 1e-4);

  const auto mask = std::make_shared<AvatarMask>();
  mask->excluded = {"Hand"};
  animator().timeline_mask = mask;
  frames();
  EXPECT_EQ(hand(), 2);

  // The mask is emptied before the release; otherwise it alone could explain why the hand is at 2.
  mask->excluded.clear();
  animator().release(this);
  seconds(0.5);
  EXPECT_EQ(hand(), 2);
}

TEST_F(Animation, SceneOffsetsMoveTheObjectFromWhereItStoodAndLeaveItThere) {
  write("forward", "channels: [{property: position, keys: {0: [0, 0, 0], 1: [0, 0, 4]}}]");
  object("Puppet").set_position({1, 0, 0});
  object("Puppet").set_rotation(from_euler({0, 90, 0}));
  // The quarter turn points the clip's z along the world's x. Time 0.5 puts the object at x = 3
  // and time 1 at 5; were the second offset added to the first, it would end at 7.
  for (const float time : {0.5f, 1.0f}) {
    animator().drive(this, {{clip("forward"), time}}, true);
    frames();
  }
  animator().release(this);
  seconds(0.5);
  EXPECT_NEAR(glm::distance(object("Puppet").position(), Vec3(5, 0, 0)), 0, 1e-4);
}

TEST_F(Animation, FootIkKeepsTheSoleFlat) {
  write("kick", "channels: [{object: Hand, property: rotation, keys: {0: [40, 0, 0]}}]");
  const auto mask = std::make_shared<AvatarMask>();
  animator().timeline_mask = mask;
  animator().left_foot = object("Hand");
  animator().drive(this, {{clip("kick")}}, false);
  for (const bool flat : {false, true}) {
    // The animator holds the same mask, so a change made through this pointer counts from the next
    // frame.
    mask->left_foot_ik = flat;
    frames();
    EXPECT_NEAR(glm::degrees(glm::angle(object("Hand").rotation())), flat ? 0 : 40, 0.1);
  }
}

TEST_F(Animation, ClipsMoveDescribedFieldsAndReportWhatTheyMissOnce) {
  write("zoom", R"(channels:
- {field: Camera.field_of_view, between: step, keys: {0: 30, 1: 50}}
- {field: Camera.background, keys: {0: [0, 0, 0, 1], 1: [1, 0, 0, 1]}}
- {object: Nobody, property: scale, keys: {0: 1}})");
  animator().drive(this, {{clip("zoom"), 0.5f}}, false);
  animator().play("Missing");
  animator().play("Missing");
  frames(3);
  // At 0.5 s a stepped channel still holds its first key, 30, while the blended background is
  // halfway to red.
  EXPECT_EQ(component<Camera>("Puppet").field_of_view, 30);
  EXPECT_EQ(component<Camera>("Puppet").background.r, 0.5f);
  EXPECT_EQ(logged.count("Nobody"), 1);
  EXPECT_EQ(logged.count("Missing"), 1);
}

TEST_F(Animation, ADamagedControllerOrClipIsReportedWithItsPlace) {
  write("lost", "layers:\n- states:\n    A: {transitions: [{to: B}]}");
  write("backwards", "channels:\n- {property: scale, keys: {1: 1, 0: 2}}");
  write("gaps", "layers: [{states: {A: {clip: backwards}, B: {clip: absent}}}]");
  load("objects: [{name: A, Animator: {controller: lost}}, {name: B, Animator: {controller: gaps}}]");
  frames(2);
  EXPECT_THAT(logged.take_errors(),
              testing::AllOf(HasSubstr("lost.yaml:3"), HasSubstr("backwards.yaml:2"), HasSubstr("absent")));
  // Neither clip of this controller can be used, yet its first state is still entered.
  EXPECT_EQ(component<Animator>("B").state(), "A");
}

TEST_F(Animation, ALookAtLayerTurnsTheHeadByItsWeightUpToItsLimit) {
  load(R"(objects:
- {name: Eye, tag: MainCamera, position: [5, 0, 5], Camera: }
- {name: Body, Rig: {layers: [{name: HeadLook, bone: Head}]}, children: [{name: Head}]})");
  RigLayer& look = *component<Rig>("Body").layer("Head");
  // Seen from the body, the eye stands at 45 degrees: half the weight gives about 22. With the
  // body turned by -90 the head would need 135, and stops at 60.
  for (const auto& [weight, body_turn, head_turn] :
       {std::tuple(1.f, 0, 45), {0.5f, 0, 22}, {0.f, 0, 0}, {1.f, -90, 60}}) {
    look.weight = weight;
    object("Body").set_rotation(from_euler({0, body_turn, 0}));
    seconds(0.5);
    EXPECT_NEAR(to_euler(object("Head").local_rotation()).y, head_turn, 1);
  }
}

}  // namespace
}  // namespace rilobix
