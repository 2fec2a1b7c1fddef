#pragma once

#include "engine/ui/controls/track_control.h"

namespace rilobix {

// Shows and moves the visible part of a scroll view.
class Scrollbar : public TrackControl {
 public:
  static void describe(Type<Scrollbar>& type);

  // Raised when the learner moves it: 0 at the left or bottom end, 1 at the other.
  Event<float> moved;

  float value() const { return value_; }
  // `share` is the part of the track that the handle covers; at 1 the handle is hidden.
  void show(float value, float share);

 private:
  void slide_to(float fraction) override;

  float value_ = 0;
  float share_ = 1;
};

}  // namespace rilobix
