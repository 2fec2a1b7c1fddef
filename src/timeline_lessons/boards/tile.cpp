/*
 * Moves a tile with the finger and restores it afterwards. on_begin_drag stores the starting
 * position in initAnchor, on_drag shifts the tile, and go_back undoes both the shift and the
 * changes to the CanvasGroup.
 */
#include "timeline_lessons/boards/tile.h"

#include "engine/scene/type.h"
#include "engine/ui/canvas.h"

namespace rilobix {

void SpeakingTile::describe(Type<SpeakingTile>& type) {
  type.field("clip", &SpeakingTile::clip).field("audioSrc", &SpeakingTile::audioSrc);
}

void SpeakingTile::speak() const {
  if (const auto source = audioSrc ? audioSrc : object().in_parents<AudioSource>()) source->play(clip);
}

void DraggedTile::describe(Type<DraggedTile>& type) {
  type.base<SpeakingTile>().operation("Begin", &DraggedTile::Begin);
}

void DraggedTile::Begin() {
  go_back();
  object().set_active(true);
}

void DraggedTile::go_back() {
  // The exchange empties initAnchor, so a second call, as when a tile is let go and then hidden,
  // does not move it again.
  if (initAnchor) object().rect().set_anchored_position(*std::exchange(initAnchor, std::nullopt));
  if (const auto group = object().get<CanvasGroup>()) {
    group->alpha = 1;
    group->catches_pointer = true;
  }
}

void DraggedTile::on_begin_drag(PointerEvent&) {
  speak();
  initAnchor = object().rect().anchored_position();
  CanvasGroup& group = object().get_or_add<CanvasGroup>();
  group.alpha = 0.6f;
  // So that the zone under the finger gets the drop.
  group.catches_pointer = false;
}

void DraggedTile::on_drag(PointerEvent& event) {
  RectTransform& rect = object().rect();
  // The pointer moves in screen pixels and the tile in canvas units: at a scale factor of 2, ten
  // pixels are five units.
  rect.set_anchored_position(rect.anchored_position() +
                             event.delta / object().in_parents<Canvas>()->scale_factor());
}

}  // namespace rilobix
