/*
 * Opens a clip in the object's own space, so the transform is set before the bounds go in; either
 * branch needs one pop_clip().
 */
#include "engine/ui/graphics/mask.h"

#include "engine/render/draw_list.h"
#include "engine/scene/type.h"

namespace rilobix {

void Mask::describe(Type<Mask>& type) { type.field("shape", &Mask::shape); }

void Mask::push(DrawList& list) const {
  list.set_transform(object().world_matrix());
  const Rect bounds = object().rect().bounds();
  if (shape) {
    list.push_mask(bounds, shape, shape->border() == Border() ? 0 : 1);
  } else {
    list.push_clip(bounds);
  }
}

}  // namespace rilobix
