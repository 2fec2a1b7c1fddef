/*
 * Judges a tile by its place among its siblings, which must equal the zone's own. An accepted tile
 * leaves a copy on the zone, and a drop can also bring `goodAnswer` there until the next drop or
 * clear() sends it home.
 */
#include "timeline_lessons/boards/put_in_order.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/grid_layout.h"

namespace rilobix {

void DragHandlerRearrange::describe(Type<DragHandlerRearrange>& type) { type.base<DraggedTile>(); }

void DropHandlerRearrange::describe(Type<DropHandlerRearrange>& type) { type.base<DropZone>(); }

std::string DropHandlerRearrange::expected_text() const {
  const auto labels = object().all_in_children<Label>(Inactive::include);
  return labels.empty() ? "" : labels.back()->text();
}

bool DropHandlerRearrange::is_right(Object& tile) const {
  log::info("{} vs {}", tile.name(), goodText);
  return tile.sibling_index() == object().sibling_index();
}

void DropHandlerRearrange::accept(Object& tile) {
  take(tile);
  copy_ = tile.clone(object());
  // Without its DraggedTile the copy can no longer be dragged as a tile.
  copy_->get<DraggedTile>()->destroy_now();
  copy_->set_active(true);

  // The original's grid gives the size, as the copy now hangs under the zone.
  const auto grid = tile.in_parents<GridLayout>(Inactive::include);
  RectTransform& rect = copy_->rect();
  rect.set_anchors(Vec2(0.5f), Vec2(0.5f));
  rect.set_pivot(Vec2(0.5f));
  rect.set_anchored_position({});
  rect.set_size(grid ? grid->cell_size : tile.rect().size());
}

void DropHandlerRearrange::clear() {
  if (copy_) copy_->destroy_now();
  put_answer_back();
}

// A tile named like the zone's text brings `goodAnswer` onto the zone. The dropped tile itself goes home.
void DropHandlerRearrange::after_drop(const Object& tile) {
  // Must come first, or a position on the zone would be remembered as the answer's home.
  put_answer_back();
  if (tile.name() != goodText || !goodAnswer || goodAnswer == &tile) return;
  answer_home_ = goodAnswer->local_position();
  goodAnswer->set_position(object().position());
}

void DropHandlerRearrange::put_answer_back() {
  // Emptied as it is read, so a second call moves nothing.
  const auto home = std::exchange(answer_home_, std::nullopt);
  if (home && goodAnswer) goodAnswer->set_local_position(*home);
}

}  // namespace rilobix
