/*
 * Judges a dropped tile by comparing its text with that of the zone's answer, both read through
 * text_of_tile so that they are found the same way, and turns an object with the pointer.
 */
#include "timeline_lessons/boards/drag_and_drop.h"

#include "core/helpers/find_object.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "timeline_lessons/kit/switches.h"

namespace rilobix {

namespace {

std::string text_of_tile(const Ref<Object>& tile) {
  return first_text(tile && tile->get<Label>() ? tile : FindObj::RecursiveFindActiveChild(tile, "TextDD"));
}

}  // namespace

void DragHandler::describe(Type<DragHandler>& type) {
  type.base<DraggedTile>().operation("End", &DragHandler::End);
}

void DropHandler::describe(Type<DropHandler>& type) { type.base<DropZone>(); }

std::string DropHandler::expected_text() const { return text_of_tile(goodAnswer); }

bool DropHandler::is_right(Object& tile) const {
  const std::string dropped = text_of_tile(tile);
  log::info("{} vs {}", dropped, goodText);
  return dropped == goodText;
}

// Replaces the x angle alone and keeps y and z: a pointer at height 40 gives 40 degrees, wherever
// the drag began.
void DragRotate::OnDrag(const PointerEvent& event) {
  const Vec3 angles = to_euler(object().local_rotation());
  object().set_local_rotation(from_euler({event.position.y, angles.y, angles.z}));
}

}  // namespace rilobix
