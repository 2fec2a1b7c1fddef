/*
 * Fits the outermost canvas to the window, lays out what is below it and flattens the hierarchy
 * into a list of items. Parents come before their children, and the end index of an item tells
 * where its branch stops, so a reader can skip the branch as a whole. Layout and list are each
 * tied to a revision of the canvas object and are redone only when that has moved on.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/search.h"

namespace rilobix {

void CanvasGroup::describe(Type<CanvasGroup>& type) {
  type.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("catches_pointer", &CanvasGroup::catches_pointer);
}

void Canvas::describe(Type<Canvas>& type) {
  type.field("reference_size", &Canvas::reference_size).field("sort_order", &Canvas::sort_order);
}

bool Canvas::is_outermost() const { return !above<Canvas>(object()); }

float Canvas::scale_factor() const {
  if (const Ref<Canvas> outer = above<Canvas>(object())) return outer->scale_factor();
  const Vec2 ratio = renderer().screen_size() / reference_size;
  // A window of 1920 by 1440 has ratios of 1.5 and 2 to a reference of 1280 by 720. The smaller
  // one wins, which makes the canvas 1280 by 960 units.
  return std::min(ratio.x, ratio.y);
}

void Canvas::fit_window() {
  if (!is_outermost()) return;
  const Vec2 window = renderer().screen_size();
  const float scale = scale_factor();
  RectTransform& rect = object().rect();
  rect.set_pivot(Vec2(0.5f));
  rect.set_size(window / scale);
  rect.set_anchored_position(window / 2.f);
  if (object().local_scale() != Vec3(scale)) object().set_local_scale(Vec3(scale));
}

void Canvas::lay_out() {
  if (!is_outermost()) return;
  fit_window();
  if (laid_out_revision_ == object().revision()) return;
  update_layout(object());
  // Read again after the layout, so that changes made by the layout itself do not call for another
  // one.
  laid_out_revision_ = object().revision();
}

const std::vector<Canvas::Item>& Canvas::items() {
  if (gathered_revision_ == object().revision()) return items_;
  gathered_revision_ = object().revision();
  items_.clear();
  gather(object());

  std::unordered_map<const Graphic*, Ref<Control>> tints;
  for (const Ref<Control>& control : object().all_in_children<Control>()) {
    // A disabled control tints nothing. Where two enabled ones share a graphic, the one found
    // later wins.
    if (const Ref<Graphic> target = control->target_graphic(); target && control->enabled())
      tints[target.get()] = control;
  }
  for (Item& item : items_) {
    if (const auto tint = tints.find(item.graphic.get()); tint != tints.end()) item.tinted_by = tint->second;
  }
  return items_;
}

void Canvas::gather(const Object& object) {
  if (!object.active()) return;
  const Ref<Canvas> nested = object.get<Canvas>();
  // A disabled nested canvas hides its whole branch, and one that sorts itself has its own list.
  // The canvas that gathers must not stop at itself, hence the comparison with this.
  if (nested && nested != this && (!nested->enabled() || nested->sorts_itself())) return;

  // An index rather than a reference, because the recursion appends to the vector and may move its
  // items. With children A and C under the root and B under A, the order is root, A, B, C; the end
  // of A is 3 and that of the root 4.
  const std::size_t index = items_.size();
  items_.push_back({.graphic = enabled_on<Graphic>(object),
                    .mask = enabled_on<Mask>(object),
                    .group = enabled_on<CanvasGroup>(object),
                    .ray_caster = nested ? object.get<RayCaster>() : nullptr});
  for (int child = 0; child < object.child_count(); ++child) gather(object.child(child));
  items_[index].end = items_.size();
}

}  // namespace rilobix
