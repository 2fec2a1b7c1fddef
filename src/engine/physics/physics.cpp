/*
 * Runs the scene's bodies through Box2D once a frame and tells colliders of new overlaps with
 * triggers. A frame gathers the participants, rebuilds the simulation if they differ from those it
 * was made of, copies positions and velocities in, steps, and copies them back. The overlaps met
 * are then compared with those of the frame before, and only new pairs raise events. Fixtures
 * point at shapes kept in the simulation, so these must stay in place as long as it lives.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/clock.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

// Box2D wants things about a metre large, and lets none move more than two in a step.
constexpr float kUnitsPerMetre = 100;
// With steps no longer than this, Box2D's two metres a step still allow 100 metres, or 10,000
// units, a second.
constexpr float kLongestStep = 1.0f / 50;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 to_metres(Vec2 units) { return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre}; }
Vec2 to_units(b2Vec2 metres) { return Vec2(metres.x, metres.y) * kUnitsPerMetre; }

// A collider's shape in the world's directions and scale, from its object's position.
struct Shape {
  Ref<ContactCollider> collider;
  Vec2 center;
  Vec2 half_size;
  float angle = 0;
  bool is_trigger = false;

  bool operator==(const Shape&) const = default;
};

// The fourth coordinate of the centre is 0, so the matrix turns and scales it but does not move
// it. A shape therefore stays equal while its object only moves, and the simulation need not be
// rebuilt.
Shape shape_of(ContactCollider& collider) {
  const Mat4& to_world = collider.object().world_matrix();
  const Rect area = collider.bounds();
  return {.collider = collider,
          .center = to_world * Vec4(area.center(), 0, 0),
          .half_size = glm::abs(area.size() * Vec2(collider.object().world_scale())) / 2.0f,
          .angle = std::atan2(to_world[0].y, to_world[0].x),
          .is_trigger = collider.is_trigger};
}

void add_fixture(b2Body& body, const Shape& shape) {
  // A flat or empty collider still gets a small extent, since Box2D cannot take a polygon without
  // area.
  const b2Vec2 half = b2Max(to_metres(shape.half_size), {b2_linearSlop, b2_linearSlop});
  b2CircleShape circle;
  circle.m_p = to_metres(shape.center);
  // Box2D has no ellipses: a circle scaled unequally takes the larger half side as its radius.
  circle.m_radius = std::max(half.x, half.y);
  b2PolygonShape box;
  box.SetAsBox(half.x, half.y, to_metres(shape.center), shape.angle);

  b2FixtureDef fixture;
  fixture.shape = shape.collider->is_round() ? static_cast<const b2Shape*>(&circle) : &box;
  fixture.isSensor = shape.is_trigger;
  // Keeps the address of the shape, not a copy, so it must be one of the simulation's own
  // participants.
  fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);
  body.CreateFixture(&fixture);
}

const Shape& shape_of(b2Fixture& fixture) {
  return *reinterpret_cast<const Shape*>(fixture.GetUserData().pointer);
}

// What an object brings to the simulation in this frame.
struct Participant {
  Ref<Object> object;
  Ref<RigidBody> rigid_body;
  std::vector<Shape> shapes;

  bool operator==(const Participant&) const = default;
};

std::vector<Participant> participants() {
  std::vector<Participant> all;
  // Holds indices rather than pointers, since the vector moves its elements as it grows. An object
  // with a body and two colliders thus becomes one participant with two shapes.
  std::map<const Object*, std::size_t> places;
  const auto of = [&](Object& object) -> Participant& {
    const auto [place, is_new] = places.try_emplace(&object, all.size());
    if (is_new) all.push_back({object});
    return all[place->second];
  };
  for (const auto& body : enabled_components<RigidBody>()) of(body->object()).rigid_body = body;
  if (all.empty()) return all;  // Without a body nothing can happen.
  for (const auto& collider : enabled_components<ContactCollider>()) {
    of(collider->object()).shapes.push_back(shape_of(*collider));
  }
  return all;
}

}  // namespace

// Box2D's copy of the scene. The scene is the truth: the copy is made anew when anything but a position or a
// velocity has changed.
class Physics::Simulation {
 public:
  // Bodies are made in the order of the participants, so that the same index finds both in
  // advance. An object without a RigidBody becomes a static body, which others meet but which does
  // not move by itself.
  explicit Simulation(std::vector<Participant> participants) : participants_(std::move(participants)) {
    world_.SetAllowSleeping(false);
    for (const Participant& participant : participants_) {
      b2BodyDef body;
      body.type = participant.rigid_body ? b2_dynamicBody : b2_staticBody;
      body.fixedRotation = true;
      bodies_.push_back(world_.CreateBody(&body));
      for (const Shape& shape : participant.shapes) add_fixture(*bodies_.back(), shape);
    }
  }

  // Compares objects, bodies and shapes, in order. Mass, velocity and position are not part of it,
  // as they are copied in at each advance.
  bool stands_for(const std::vector<Participant>& participants) const {
    return participants == participants_;
  }

  // Gives the overlaps with triggers that were met on the way.
  std::vector<Overlap> advance(float seconds, Vec2 gravity) {
    world_.SetGravity(to_metres(gravity));
    for (std::size_t i = 0; i < bodies_.size(); ++i) read_from_scene(participants_[i], *bodies_[i]);
    std::vector<Overlap> overlaps;
    // Rounded up, so that no step exceeds the longest: 0.05 seconds is 2.5 of them and becomes 3
    // steps of about 0.017. It needs a positive time, or there would be no step.
    const int steps = std::ceil(seconds / kLongestStep);
    for (int step = 0; step < steps; ++step) {
      world_.Step(seconds / steps, kVelocityIterations, kPositionIterations);
      // Gathered after each step, as a fast body may enter a trigger and leave it again within one
      // frame.
      add_overlaps(overlaps);
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) write_to_scene(*bodies_[i], participants_[i]);
    return overlaps;
  }

  // Box2D may name the two of a pair in either order, so both orders count as the same overlap.
  static bool includes(const std::vector<Overlap>& overlaps, const Overlap& pair) {
    return std::ranges::any_of(overlaps, [&](const Overlap& each) {
      return each == pair || each == Overlap(pair.second, pair.first);
    });
  }

 private:
  static void read_from_scene(const Participant& participant, b2Body& body) {
    // The angle stays 0 because the fixtures already carry the turn of their objects.
    body.SetTransform(to_metres(participant.object->position()), 0);
    if (!participant.rigid_body) return;
    // The fixtures have no density, so the mass must be given here.
    const b2MassData mass{.mass = participant.rigid_body->mass, .center = {0, 0}, .I = 0};
    body.SetMassData(&mass);
    body.SetGravityScale(participant.rigid_body->gravity_scale);
    body.SetLinearVelocity(to_metres(participant.rigid_body->velocity));
  }

  static void write_to_scene(const b2Body& body, const Participant& participant) {
    if (!participant.rigid_body) return;
    // Box2D knows only x and y; the object keeps its own z.
    participant.object->set_position({to_units(body.GetPosition()), participant.object->position().z});
    participant.rigid_body->velocity = to_units(body.GetLinearVelocity());
  }

  void add_overlaps(std::vector<Overlap>& overlaps) {
    for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext()) {
      const Shape& a = shape_of(*contact->GetFixtureA());
      const Shape& b = shape_of(*contact->GetFixtureB());
      const Overlap pair(a.collider, b.collider);
      if (contact->IsTouching() && (a.is_trigger || b.is_trigger) && !includes(overlaps, pair))
        overlaps.push_back(pair);
    }
  }

  const std::vector<Participant> participants_;  // Fixtures point into it.
  b2World world_{{0, 0}};
  std::vector<b2Body*> bodies_;
};

Physics::Physics() = default;
Physics::~Physics() = default;

void Physics::run_frame() {
  // While game time stands still nothing moves, and the known overlaps are kept, so that going on
  // does not raise them again.
  if (app_clock().delta() <= 0) return;
  std::vector<Participant> present = participants();
  if (present.empty()) {
    simulation_.reset();
    return overlaps_.clear();
  }
  if (!simulation_ || !simulation_->stands_for(present))
    simulation_ = std::make_unique<Simulation>(std::move(present));

  const std::vector<Overlap> met = simulation_->advance(app_clock().delta(), gravity);
  // The new overlaps are stored before any listener runs, so that forget_overlaps, called from a
  // listener, takes effect on them. The loop goes over its own copy, which such a call cannot
  // change.
  const std::vector<Overlap> known = std::exchange(overlaps_, met);
  for (const Overlap& pair : met) {
    // A listener that disables or destroys a collider has its other overlaps forgotten.
    if (Simulation::includes(known, pair) || !Simulation::includes(overlaps_, pair)) continue;
    const auto& [a, b] = pair;
    if (a && b) a->trigger_entered.raise(b);
    // Tested again, since the listeners of the first event may have destroyed either collider.
    if (a && b) b->trigger_entered.raise(a);
  }
}

void Physics::forget_overlaps(const ContactCollider& collider) {
  std::erase_if(overlaps_,
                [&](const Overlap& pair) { return pair.first == &collider || pair.second == &collider; });
}

}  // namespace rilobix
