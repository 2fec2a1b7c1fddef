#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// Keeps its object as wide as a share of its parent, less two margins.
class AdaptiveSizeController : public Component {
 public:
  static void describe(Type<AdaptiveSizeController>& type);

  void on_late_frame() override;

  float ratio = 1;
  Vec2 padding;  // left, right
};

}  // namespace rilobix
