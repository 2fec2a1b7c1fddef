/*
 * Releases unused assets, then limits textures by two halvings, so 1024 becomes 256.
 */
#include "core/helpers/memory.h"

#include "engine/render/renderer.h"
#include "engine/scene/assets.h"

namespace rilobix {

void Extensions::CleanRam() {
  constexpr int kHalvings = 2;
  assets().release_unused();
  renderer().set_texture_limit(kHalvings);
}

}  // namespace rilobix
