#pragma once

#include "engine/ui/controls/track_control.h"

namespace rilobix {

// Chooses a number from a range.
class Slider : public TrackControl {
 public:
  static void describe(Type<Slider>& type);

  Ref<Object> fill;  // stretched from the start of its parent to the value
  bool whole_numbers = false;
  Event<float> changed;

  float min() const { return min_; }
  float max() const { return max_; }
  void set_range(float min, float max);

  float value() const { return allowed(value_); }
  void set_value(float value);
  void set_value_silently(float value);

  void on_enable() override { show(); }

 private:
  void slide_to(float fraction) override;
  float allowed(float value) const;
  void show() const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;  // as given, since a scene file may set it before the range
};

}  // namespace rilobix
