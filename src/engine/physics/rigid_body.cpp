/*
 * Describes a body's fields by name; Physics reads them when it advances.
 */
#include "engine/physics/rigid_body.h"

#include "engine/scene/type.h"

namespace rilobix {

void RigidBody::describe(Type<RigidBody>& type) {
  type.field("mass", &RigidBody::mass)
      .field("gravity_scale", &RigidBody::gravity_scale)
      .field("velocity", &RigidBody::velocity);
}

}  // namespace rilobix
