/*
 * Draws a sprite fitted into its object's rectangle, whole or filled in part, with an optional
 * highlight. The picture is placed first, then drawn as a sweep, a sliced picture or a plain
 * rectangle, and the frame goes on top.
 */
#include "engine/ui/graphics/image.h"

#include "engine/render/draw_list.h"
#include "engine/scene/type.h"

namespace rilobix {

namespace {

bool is_sliced(const std::shared_ptr<Texture>& sprite) { return sprite && sprite->border() != Border(); }

void paint_frame(DrawList& list, const Highlight& highlight, const Rect& around, float alpha) {
  const Rect rect{around.min - highlight.margin, around.max + highlight.margin};
  // The frame fades with the image: a highlight alpha of 0.5 at an image alpha of 0.5 gives 0.25.
  list.add_sliced(rect, {highlight.frame, highlight.color.with_alpha(highlight.color.a * alpha)});
}

void paint_sweep(DrawList& list, const PlacedPicture& placed, float amount, const Paint& paint) {
  std::vector<Corner> corners;
  for (const Vec2& corner : clockwise_fill(amount)) {
    // The same corner is mapped into the rectangle and the texture, so the picture is cut and not
    // squeezed.
    corners.push_back({point_in(placed.rect, corner), point_in(placed.uv, corner)});
  }
  list.add_triangles(corners, paint);
}

}  // namespace

void Highlight::describe(Type<Highlight>& type) {
  type.field("frame", &Highlight::frame)
      .field("color", &Highlight::color)
      .field("margin", &Highlight::margin)
      .field("wash", &Highlight::wash);
}

void Image::describe(Type<Image>& type) {
  type.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("material", &Image::material)
      .field("fit", &Image::fit)
      .field("border_scale", &Image::border_scale)
      .field("fill_from", &Image::fill_from)
      .field("fill_amount", &Image::fill_amount);
}

void Image::paint(DrawList& list, Color shown) {
  const PlacedPicture placed = fit_picture(sprite ? sprite->size() : Vec2(), object().rect().bounds(), fit);
  // Written as a negation so that a NaN amount draws nothing either.
  if (placed.rect.empty() || !(fill_amount > 0)) return;
  const Paint paint{sprite, shown, material ? material->wash : 0};
  const bool partial = fill_amount < 1;
  const Rect filled = straight_fill(fill_from, partial ? fill_amount : 1);

  if (partial && fill_from == FillFrom::clockwise) {
    paint_sweep(list, placed, fill_amount, paint);
  } else if (is_sliced(sprite)) {
    // Clipping keeps the slices laid out for the full rectangle; slicing the smaller part would
    // move its borders.
    if (partial) list.push_clip(part_of(placed.rect, filled));
    list.add_sliced(placed.rect, paint, border_scale);
    if (partial) list.pop_clip();
  } else {
    list.add_rect(part_of(placed.rect, filled), part_of(placed.uv, filled), paint);
  }
  if (material && material->frame) paint_frame(list, *material, placed.rect, shown.a);
}

Demand Image::demand(int axis) {
  // A sliced sprite stretches, so its own size is no preference.
  return {.preferred = sprite && !is_sliced(sprite) ? sprite->size()[axis] : 0};
}

}  // namespace rilobix
