/*
 * Declares the call that adds the physics to a registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_physics(Registry& registry);

}  // namespace rilobix
