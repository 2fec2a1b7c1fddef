/*
 * Paints the canvases and finds the object under the pointer by the same walk over each canvas's
 * flat list of items. An item's descendants follow it directly and stop before its end, so going
 * to a child's end reaches the next sibling. State from groups and ray casters is handed down by
 * value, so one branch cannot affect another. Both walks visit what lies lower first, so the last
 * hit is the topmost.
 */
#include "engine/ui/painting.h"

#include <algorithm>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/search.h"
#include "engine/ui/ui_state.h"

namespace rilobix {

namespace {

using Items = std::span<const Canvas::Item>;

// What the groups and ray casters above an object hand down to it.
struct Inherited {
  float alpha = 1;
  bool interactable = true;
  bool catches_pointer = true;
  bool ray_cast = false;

  // Groups add up while the nearest ray caster replaces: two groups of alpha 0.5 give 0.25, but a
  // disabled caster switches off what an enabled one above it allowed.
  Inherited through(const CanvasGroup* group, const RayCaster* caster) const {
    Inherited result = *this;
    if (caster) result.ray_cast = caster->enabled();
    if (group) {
      result.alpha *= group->alpha;
      result.interactable &= group->interactable;
      result.catches_pointer &= group->catches_pointer;
    }
    return result;
  }
};

// Recurses up to the root and applies the ancestors from there down. The object's own group is
// left out, because the walk applies it at the first item.
Inherited inherited_by(const Object& object) {
  const Ref<Object> parent = object.parent();
  if (!parent) return {};
  return inherited_by(*parent).through(enabled_on<CanvasGroup>(*parent).get(),
                                       parent->get<RayCaster>().get());
}

// A disabled canvas also hides the canvases nested in it, at whatever depth.
bool is_shown(const Canvas& canvas) {
  const Ref<Canvas> outer = above<Canvas>(canvas.object());
  return canvas.enabled() && (!outer || is_shown(*outer));
}

std::vector<Ref<Canvas>> canvases_bottom_up() {
  std::vector<Ref<Canvas>> canvases = enabled_components<Canvas>();
  std::erase_if(canvases, [](const auto& canvas) { return !canvas->sorts_itself() || !is_shown(*canvas); });
  // Stable, so canvases of equal order keep the same sequence for painting and for the pointer.
  std::ranges::stable_sort(canvases, {}, [](const auto& canvas) { return canvas->sort_order; });
  return canvases;
}

void paint(Items items, std::size_t index, Inherited state, DrawList& list) {
  const Canvas::Item& item = items[index];
  state = state.through(item.group.get(), nullptr);
  // Alpha is multiplied on the way down, so from 0 nothing below can show and the whole subtree is
  // skipped.
  if (state.alpha <= 0) return;

  if (Graphic* graphic = item.graphic.get()) {
    Color color = item.tinted_by ? graphic->color * item.tinted_by->tint(state.interactable) : graphic->color;
    color.a *= state.alpha;
    list.set_transform(graphic->object().world_matrix());
    // A transparent graphic is passed over alone; its children are still painted, since its own
    // colour is not handed down.
    if (color.a > 0) graphic->paint(list, color);
  }
  // Pushed after the object's own graphic, so the mask cuts the descendants only.
  if (item.mask) item.mask->push(list);
  for (std::size_t child = index + 1; child < item.end; child = items[child].end)
    paint(items, child, state, list);
  if (item.mask) list.pop_clip();
}

bool covers(Object& object, Vec2 position) {
  // A scale of 0 flattens the object, and no point in the window can be mapped back into it.
  const Vec3 scale = object.world_scale();
  return scale.x != 0 && scale.y != 0 &&
         object.rect().bounds().contains(Vec2(object.to_local({position, 0})));
}

Ref<Object> topmost(Items items, std::size_t index, Inherited state, Vec2 position) {
  const Canvas::Item& item = items[index];
  state = state.through(item.group.get(), item.ray_caster.get());
  // A point outside the mask, or a group that lets the pointer through, rules out this object and
  // everything below it.
  if (!state.catches_pointer || (item.mask && !covers(item.mask->object(), position))) return nullptr;

  Ref<Object> found;
  if (state.ray_cast && item.graphic && item.graphic->catches_pointer &&
      covers(item.graphic->object(), position)) {
    found = item.graphic->object();
  }
  // Children lie over their parent and later siblings over earlier ones, so each new hit replaces
  // the last.
  for (std::size_t child = index + 1; child < item.end; child = items[child].end) {
    if (Ref<Object> higher = topmost(items, child, state, position)) found = std::move(higher);
  }
  return found;
}

}  // namespace

void paint_canvases(DrawList& list) {
  for (const Ref<Canvas>& canvas : canvases_bottom_up())
    paint(canvas->items(), 0, inherited_by(canvas->object()), list);
}

void draw_canvases() {
  DrawList& list = ui_state().canvas_draw_list;
  // The list is reused from pass to pass, so the previous content has to go first.
  list.clear();
  paint_canvases(list);
  renderer().draw(list);
}

Ref<Object> object_at(Vec2 position) {
  Ref<Object> found;
  for (const Ref<Canvas>& canvas : canvases_bottom_up()) {
    if (Ref<Object> higher = topmost(canvas->items(), 0, inherited_by(canvas->object()), position))
      found = std::move(higher);
  }
  return found;
}

}  // namespace rilobix
