#pragma once

namespace rilobix {

class Registry;

void register_animation(Registry& registry);

}  // namespace rilobix
