#include "engine/render/register.h"

#include "engine/render/renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_render(Registry& registry) {
  registry.system(Phase::render, [] {
    if (!lifecycle().in_background()) service<Renderer>().draw_frame();
  });
}

}  // namespace rilobix
