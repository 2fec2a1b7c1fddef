/*
 * Moves the object to its source's world position, and leaves z and any axis it does not follow
 * alone.
 */
#include "engine/ui/layout/position_constraint.h"

#include "engine/scene/type.h"

namespace rilobix {

void PositionConstraint::describe(Type<PositionConstraint>& type) {
  type.field("source", &PositionConstraint::source)
      .field("follow_x", &PositionConstraint::follow_x)
      .field("follow_y", &PositionConstraint::follow_y)
      .field("offset", &PositionConstraint::offset);
}

void PositionConstraint::apply() {
  if (!source) return;
  const Ref<Object> parent = object().parent();
  // The offset is scaled into world units: 10 under a parent with scale 2 becomes 20.
  const Vec2 wanted = Vec2(source->position()) + offset * (parent ? Vec2(parent->world_scale()) : Vec2(1));
  Vec3 position = object().position();
  if (follow_x) position.x = wanted.x;
  if (follow_y) position.y = wanted.y;
  object().set_position(position);
}

}  // namespace rilobix
