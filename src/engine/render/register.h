/*
 * Declares the one call that adds rendering to a registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_render(Registry& registry);

}  // namespace rilobix
