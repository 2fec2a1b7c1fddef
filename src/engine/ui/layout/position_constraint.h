#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// Keeps its object where another one is, along the chosen axes of the world.
class PositionConstraint : public Component {
 public:
  static void describe(Type<PositionConstraint>& type);

  Ref<Object> source;
  bool follow_x = true;
  bool follow_y = true;
  Vec2 offset;  // in the units of the object's parent

  // The engine does so in every frame, after layouts and scrolling.
  void apply();
};

}  // namespace rilobix
