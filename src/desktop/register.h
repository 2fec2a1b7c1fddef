/*
 * Declares the call that adds the desktop's classes to a registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_desktop(Registry& registry);

}  // namespace rilobix
