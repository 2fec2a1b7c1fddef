/*
 * Gives access to the physics kept in the currently installed state.
 */
#include "engine/physics/physics_state.h"

namespace rilobix {

PhysicsState& physics_state() { return Installed<PhysicsState>::current(); }

Physics& physics() { return physics_state().physics; }

}  // namespace rilobix
