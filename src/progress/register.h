/*
 * Declares the function that enters the progress components into a registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_progress(Registry& registry);

}  // namespace rilobix
