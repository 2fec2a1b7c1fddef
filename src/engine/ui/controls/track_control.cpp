/*
 * Turns pointer positions into fractions of a track and hands them to slide_to. A press on the
 * handle records where it is held; a press elsewhere moves the handle there at once.
 */
#include "engine/ui/controls/track_control.h"

#include "engine/scene/type.h"

namespace rilobix {

void TrackControl::describe(Type<TrackControl>& type) {
  type.base<Control>().field("handle", &TrackControl::handle).field("vertical", &TrackControl::vertical);
}

float TrackControl::fraction_at(Vec2 position) const {
  Object& track = handle ? *handle->parent() : object();
  const Rect bounds = track.rect().bounds();
  const float length = bounds.size()[axis()];
  // The result is not limited to 0 and 1. With bounds from -50 to 150, a local 50 gives 100 / 200
  // = 0.5.
  return length > 0 ? (track.to_local({position, 0})[axis()] - bounds.min[axis()]) / length : 0;
}

void TrackControl::on_pointer_down(PointerEvent& event) {
  Control::on_pointer_down(event);
  if (handle && event.hit && event.hit->is_within(*handle)) {
    // Keeps the handle from jumping: held at 0.55 with its middle at 0.5, the grip is 0.05, and
    // dragging to 0.75 slides to 0.7.
    grip_ = fraction_at(event.position) - fraction_at(handle->rect().world_bounds().center());
  } else {
    grip_ = 0;
    on_drag(event);
  }
}

void TrackControl::on_drag(PointerEvent& event) {
  if (usable()) slide_to(fraction_at(event.position) - grip_);
}

void TrackControl::span(const Ref<Object>& part, float from, float to) const {
  if (!part) return;
  Vec2 min = part->rect().anchor_min();
  Vec2 max = part->rect().anchor_max();
  min[axis()] = from;
  max[axis()] = to;
  part->rect().set_anchors(min, max);
}

}  // namespace rilobix
