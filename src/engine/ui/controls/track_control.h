#pragma once

#include "engine/ui/alignment.h"
#include "engine/ui/controls/control.h"

namespace rilobix {

// A control whose handle is dragged along the rectangle of the handle's parent.
class TrackControl : public Control, public DragListener {
 public:
  static void describe(Type<TrackControl>& type);

  Ref<Object> handle;
  bool vertical = false;  // from the bottom up, instead of from left to right

  void on_pointer_down(PointerEvent& event) override;
  void on_drag(PointerEvent& event) override;

 protected:
  // Anchors a part between two fractions of the track.
  void span(const Ref<Object>& part, float from, float to) const;

 private:
  // The middle of the handle was brought to this fraction of the track, which may lie outside it.
  virtual void slide_to(float fraction) = 0;

  int axis() const { return vertical ? kVertical : kHorizontal; }
  float fraction_at(Vec2 position) const;

  float grip_ = 0;  // from the middle of the handle to where it is held
};

}  // namespace rilobix
