#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class DrawList;
class Texture;

// Hides whatever of its object's descendants lies outside its rectangle, also from the pointer.
class Mask : public Component {
 public:
  static void describe(Type<Mask>& type);

  // When set, only what lies under this picture's opaque part shows.
  std::shared_ptr<Texture> shape;

  // Lasts until the list's next pop_clip().
  void push(DrawList& list) const;

  void on_create() override { object().rect(); }
};

}  // namespace rilobix
