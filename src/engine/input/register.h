/*
 * Declares the function that adds the input system to a registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_input(Registry& registry);

}  // namespace rilobix
