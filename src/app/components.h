#pragma once

namespace rilobix {

class Registry;

// Every component and system of the engine and the course.
void register_components(Registry& registry);

}  // namespace rilobix
