#include "engine/input/register.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_input(Registry& registry) {
  registry.system(Phase::input, [] { service<Input>().begin_frame(); });
}

}  // namespace rilobix
