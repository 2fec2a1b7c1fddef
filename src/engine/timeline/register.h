/*
 * Declares the one call that sets up timelines in a registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_timeline(Registry& registry);

}  // namespace rilobix
