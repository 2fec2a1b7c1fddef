#pragma once

#include <memory>

#include "engine/base/math.h"

namespace rilobix {

class Texture;
template <class T>
class Type;

// How a surface in the world is coloured.
struct Material {
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  static void describe(Type<Material>& type);

  Color color;
  std::shared_ptr<const Texture> main_texture;
  // Lower queues are drawn first. From kTransparentQueue on, a surface is blended and hides nothing.
  int render_queue = kOpaqueQueue;
  bool lit = true;
  bool two_sided = false;
  // A tiled texture repeats, and shrinks with the renderer's texture limit. A picture to look at does
  // neither.
  bool tiled = true;

  bool transparent() const { return render_queue >= kTransparentQueue; }
  bool operator==(const Material&) const = default;
};

// For sprites, lines and shadows.
inline const Material kFlatMaterial{
    .render_queue = Material::kTransparentQueue, .lit = false, .two_sided = true, .tiled = false};

}  // namespace rilobix
