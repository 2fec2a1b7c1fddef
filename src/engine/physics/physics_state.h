#pragma once

#include <string_view>

#include "engine/base/state.h"
#include "engine/physics/physics.h"

namespace rilobix {

// What the engine's physics keeps for one run of the app.
struct PhysicsState {
  static constexpr std::string_view kSubsystem = "physics";

  Physics physics;
};

PhysicsState& physics_state();

}  // namespace rilobix
