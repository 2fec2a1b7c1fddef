/*
 * Declares the registration of the core components; Registry is passed by reference, so a forward
 * declaration is enough.
 */
#pragma once

namespace rilobix {

class Registry;

void register_core(Registry& registry);

}  // namespace rilobix
