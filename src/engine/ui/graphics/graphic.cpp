/*
 * Registers the fields that types described with Graphic as their base share.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/scene/type.h"

namespace rilobix {

void Graphic::describe(Type<Graphic>& type) {
  type.field("color", &Graphic::color).field("catches_pointer", &Graphic::catches_pointer);
}

}  // namespace rilobix
