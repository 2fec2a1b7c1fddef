/*
 * Adds the concrete colliders and RigidBody to a registry and hooks the frame into its physics
 * phase. The Physics is looked up at each call, not at registration.
 */
#include "engine/physics/register.h"

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_physics(Registry& registry) {
  registry.add<BoxCollider>()
      .add<CircleCollider>()
      .add<PolygonCollider>()
      .add<PathCollider>()
      .add<RigidBody>();
  registry.system(Phase::physics, [] { physics().run_frame(); });
}

}  // namespace rilobix
