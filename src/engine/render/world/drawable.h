#pragma once

#include <vector>

#include "engine/render/world/material.h"
#include "engine/scene/component.h"

namespace rilobix {

struct WorldItem;

// Something that cameras see while it is active and enabled.
class Drawable : public Component {
 public:
  static void describe(Type<Drawable>& type);

  Material material;
  // Within a render queue, higher orders are drawn later.
  int sorting_order = 0;

  virtual void collect(std::vector<WorldItem>& items) = 0;
};

}  // namespace rilobix
