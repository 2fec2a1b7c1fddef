/*
 * Moves the tiles of a board and tracks which tile lies in which zone. A drop makes the zone point
 * to the tile and the tile point back; the end of the drag then puts the tile at its starting
 * place and hides it if a zone took it. The drop therefore has to be reported before the end of
 * the drag. A drag on a filled zone is handed over to its tile, which empties the zone.
 */
#include "activities/boards/tiles.h"

#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

// Inactive parents count too, so a part finds its activity while the step is switched off.
Ref<Activity> activity_of(const Component& part) {
  return part.object().in_parents<Activity>(Inactive::include);
}

}  // namespace

void Drag::describe(Type<Drag>& type) {
  type.field("data", &Drag::data)
      .field("onBeginDragCallback", &Drag::onBeginDragCallback)
      .field("onEndDragCallback", &Drag::onEndDragCallback);
}

void Drag::on_enable() {
  ResetActivity();
  if (const auto button = object().in_children<Button>(Inactive::include))
    button->clicked.set(*this, [this] { speak(); });
}

void Drag::ResetActivity() {
  object().set_active(true);
  currentDrop = nullptr;
  // A drag never ends when the step is left in the middle of it.
  let_pointer_through(false);
  if (const auto label = object().in_children<Label>(Inactive::include); label && data)
    label->set_text(data->text);
}

void Drag::ToggleSubs(bool active) {
  if (const auto label = object().in_children<Label>(Inactive::include)) label->set_enabled(active);
}

void Drag::speak() {
  if (const auto activity = activity_of(*this); activity && data) activity->PlayAudio(data->clip, true);
}

void Drag::let_pointer_through(bool through) {
  for (const auto& image : object().all_in_children<Image>(Inactive::include))
    image->catches_pointer = !through;
}

void Drag::lift() {
  initPos = Vec2(object().local_position());
  // A carried tile lies under the pointer, so its images must not catch it, or the zone below
  // would not get the drop.
  let_pointer_through(true);
  onBeginDragCallback.raise();
}

void Drag::on_begin_drag(PointerEvent&) {
  speak();
  lift();
}

void Drag::ResumeDrag(PointerEvent& event) {
  ResetActivity();
  // The hidden tile is still at its starting place, because on_end_drag put it back there. lift
  // records that place again, so it must run before the tile jumps to the pointer.
  lift();
  object().set_position({event.position, 0});
  event.dragged = object();
}

void Drag::on_drag(PointerEvent& event) {
  // The pointer moves in screen pixels, the anchored position in canvas units: at a scale of 2, a
  // move of 100 pixels shifts the tile by 50.
  const float scale = object().in_parents<Canvas>(Inactive::include)->scale_factor();
  RectTransform& rect = object().rect();
  rect.set_anchored_position(rect.anchored_position() + event.delta / scale);
}

void Drag::on_end_drag(PointerEvent&) {
  let_pointer_through(false);
  object().set_local_position({initPos, 0});
  if (std::exchange(currentDrop, nullptr)) object().set_active(false);
  onEndDragCallback.raise();
}

void Drop::describe(Type<Drop>& type) {
  type.field("data", &Drop::data)
      .field("dropZoneImage", &Drop::dropZoneImage)
      .field("onDropCallback", &Drop::onDropCallback);
}

void Drop::ResetActivity() {
  ResetDraggable();
  if (dropZoneImage)
    dropZoneImage->object().get_or_add<Button>().clicked.set(*this, [this] { send_tile_home(); });
  object().get_or_add<Button>().clicked.set(*this, [this] { OnClickZone(); });
}

void Drop::ResetDraggable() {
  droppedData = nullptr;
  if (data) data->isCorrect = false;
  paint(&Activity::normalColor);
}

void Drop::send_tile_home() {
  if (!droppedData) return;
  droppedData->ResetActivity();
  ResetDraggable();
}

void Drop::on_drop(PointerEvent& event) {
  if (!event.dragged) return;
  // The tile that lay here goes home first; after the assignment below, this would reset the new
  // tile instead. If the dragged object has no Drag, the zone stays empty.
  send_tile_home();
  droppedData = event.dragged->in_children<Drag>(Inactive::include);
  if (!droppedData) return;
  if (data) data->isCorrect = droppedData->data && data->Equals(*droppedData->data);
  droppedData->currentDrop = this;
  paint(&Activity::selectionColor);
  onDropCallback.raise();
}

void Drop::on_drag(PointerEvent& event) {
  if (!droppedData) return;
  droppedData->ResumeDrag(event);
  droppedData->on_drag(event);
  // Comes last, since it clears droppedData, which the two calls above need.
  ResetDraggable();
}

void Drop::OnClickZone() {
  if (const auto activity = activity_of(*this); activity && droppedData && droppedData->data)
    activity->PlayAudio(droppedData->data->clip, false);
}

void Drop::OnCorrectAnswer() { paint(&Activity::correctColor); }
void Drop::OnWrongAnswer() { paint(&Activity::wrongColor); }

void Drop::paint(Color Activity::*colour) {
  if (const auto activity = activity_of(*this); activity && dropZoneImage)
    dropZoneImage->color = (*activity).*colour;
}

}  // namespace rilobix
