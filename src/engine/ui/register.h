#pragma once

namespace rilobix {

class Registry;

// Comes after register_input, whose events it hands out.
void register_ui(Registry& registry);

}  // namespace rilobix
