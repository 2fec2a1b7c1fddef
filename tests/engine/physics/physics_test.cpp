/*
 * Drops a tile by gravity onto a trigger zone and checks when the trigger fires, then asks which
 * collider lies under a point. The fixture's constructor builds the scene and adds a listener that
 * notes the name of whatever enters the zone. The tests advance time with seconds() and compare
 * that list and the tile's height with a fall worked out by hand.
 */
#include "engine/physics/physics.h"

#include "engine/base/clock.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

// A tile whose lower edge is 400 units above a zone, both of them rectangles of a scaled page.
class Falling : public SceneTest {
 protected:
  Falling() {
    load(R"(
objects:
  - name: Page
    scale: 2
    rect: {size: [640, 360]}
    children:
      - {name: Tile, rect: {size: [100, 40], position: [0, 230]}, RigidBody: {mass: 10}, BoxCollider: {}}
      - {name: Zone, rect: {size: [600, 20]}, BoxCollider: {is_trigger: true}}
)");
    object("Tile").set_position({0, 460, 0});
    component<RigidBody>("Tile").velocity = {0, 0};
    physics().gravity = {0, -200};
    zone().trigger_entered.add([this](Ref<ContactCollider> other) { entered.push_back(other->name()); });
  }

  static BoxCollider& zone() { return component<BoxCollider>("Zone"); }
  static float height() { return object("Tile").position().y; }

  std::vector<std::string> entered;
};

TEST_F(Falling, ATileEntersTheTriggerOnceWhenGravityHasBroughtItThere) {
  // A fall of 400 units at 200 units per second squared takes sqrt(2 * 400 / 200) = 2 seconds, so
  // the tile is still about 20 short after 1.95 s and about 20 inside after 2.05 s.
  seconds(1.95);
  EXPECT_THAT(entered, testing::IsEmpty());
  seconds(0.1);
  EXPECT_THAT(entered, testing::ElementsAre("Tile"));
  // The tile overlaps the zone here, and a new size must not count as a second entry.
  object("Tile").rect().set_size({120, 40});
  seconds(1);
  EXPECT_EQ(entered.size(), 1u);
  EXPECT_LT(height(), -300);
}

TEST_F(Falling, ATileSentBackByTheListenerFallsFromRestAndEntersAgain) {
  zone().trigger_entered.add([](Ref<ContactCollider> other) {
    other->object().set_active(false);
    other->object().set_position({0, 460, 0});
    other->object().set_active(true);
  });
  // Two falls from rest take 4 seconds. A tile that kept its speed of 400 would be back in less
  // than one second, well before this check.
  seconds(3.9);
  EXPECT_EQ(entered.size(), 1u);
  seconds(0.3);
  EXPECT_EQ(entered.size(), 2u);
}

TEST_F(Falling, AListenerMayDestroyWhatEntered) {
  zone().trigger_entered.add([](Ref<ContactCollider> other) { other->object().destroy_now(); });
  seconds(3);
  EXPECT_EQ(entered.size(), 1u);
}

TEST_F(Falling, APauseHoldsATileAndASolidColliderStopsIt) {
  app_clock().time_scale = 0;
  seconds(1);
  EXPECT_NEAR(height(), 460, 0.01);
  app_clock().time_scale = 1;
  zone().is_trigger = false;
  seconds(3);
  // The tile rests with its centre at 60: the zone's upper edge is at 20 and half the scaled tile
  // is 40.
  EXPECT_NEAR(height(), 60, 2);
  EXPECT_THAT(entered, testing::IsEmpty());
}

using Probes = SceneTest;

TEST_F(Probes, FindTheFrontmostThenSmallestEnabledCollider) {
  load(R"(
objects:
  - {name: Dot, position: [0.5, 3, 0], scale: 0.1, CircleCollider: {radius: 2}}
  - {name: L, PolygonCollider: {points: [[0, 0], [3, 0], [3, 1], [1, 1], [1, 4], [0, 4]]}}
  - {name: Background, BoxCollider: {size: [20, 20]}}
  - {name: Bar, position: [3, 0, 1], rotation: [0, 0, 90], BoxCollider: {size: [30, 1]}}
  - {name: Hidden, active: false, position: [0, 0, 5], BoxCollider: {size: [99, 99]}}
)");
  // The second point is 0.25 from the centre of Dot, beyond its scaled radius of 0.2 though inside
  // its bounding square. {2, 2} lies in the notch of L, and {2.8, 0.5} in both L and Bar, where
  // the greater z wins over the smaller area. Only the inactive Hidden covers {11, 0}.
  const std::pair<Vec2, std::string> cases[] = {
      {{0.6, 3.1}, "Dot"},    {{0.68, 3.18}, "L"}, {{2, 0.5}, "L"},
      {{2, 2}, "Background"}, {{2.8, 0.5}, "Bar"}, {{11, 0}, ""},
  };
  for (const auto& [point, name] : cases) {
    const Ref<Collider> found = collider_at(point);
    EXPECT_EQ(found ? found->name() : "", name);
  }
}

}  // namespace
}  // namespace rilobix
