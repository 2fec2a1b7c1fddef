/*
 * Fits the texture to the object's bounds, where contain shrinks the rectangle and cover shrinks
 * the part of the picture, then adds one rectangle.
 */
#include "engine/ui/graphics/raw_image.h"

#include "engine/render/draw_list.h"
#include "engine/scene/type.h"

namespace rilobix {

void RawImage::describe(Type<RawImage>& type) {
  type.base<Graphic>().field("texture", &RawImage::texture).field("fit", &RawImage::fit);
}

void RawImage::paint(DrawList& list, Color shown) {
  if (!texture) return;
  const PlacedPicture placed = fit_picture(texture->size(), object().rect().bounds(), fit);
  list.add_rect(placed.rect, placed.uv, {texture, shown});
}

}  // namespace rilobix
