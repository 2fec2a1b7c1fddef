#pragma once

namespace rilobix {

class Registry;

void register_profiles(Registry& registry);

}  // namespace rilobix
