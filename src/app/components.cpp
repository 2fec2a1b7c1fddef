#include "app/components.h"

#include "engine/audio/register.h"
#include "engine/render/register.h"
#include "engine/timeline/register.h"

namespace rilobix {

void register_components(Registry& registry) {
  register_render(registry);
  register_audio(registry);
  register_timeline(registry);
  // The course's folders follow the engine's.
}

}  // namespace rilobix
