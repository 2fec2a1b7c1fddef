#include "app/components.h"

#include "engine/render/register.h"

namespace rilobix {

void register_components(Registry& registry) {
  register_render(registry);
  // The course's folders follow the engine's.
}

}  // namespace rilobix
