#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class DrawList;

// Something drawn in its object's rectangle. An object shows only its first enabled one.
class Graphic : public Component {
 public:
  static void describe(Type<Graphic>& type);

  Color color = kWhite;
  // Whether the pointer stops here, however transparent the graphic is.
  bool catches_pointer = true;

  // In the object's own space. `shown` is `color` after tints and fading.
  virtual void paint(DrawList& list, Color shown) = 0;

  void on_create() override { object().rect(); }
};

}  // namespace rilobix
