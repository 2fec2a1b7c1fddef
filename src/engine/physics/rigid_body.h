#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace rilobix {

// Lets its object fall in the world's xy plane, in game time, and stop on solid colliders. It does not turn.
// The object may be moved at any time, and falls on from there.
class RigidBody : public Component {
 public:
  static void describe(Type<RigidBody>& type);

  float mass = 1;
  float gravity_scale = 1;
  // World units a second.
  Vec2 velocity;

  // What is shown again falls from rest.
  void on_disable() override { velocity = {0, 0}; }
};

}  // namespace rilobix
