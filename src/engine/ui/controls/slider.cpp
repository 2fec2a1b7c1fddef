/*
 * Turns track fractions into a number and back into anchors for the fill and the handle. A drag
 * arrives in slide_to and goes through set_value, which limits it, stores it, redraws and raises
 * changed if the value differs.
 */
#include "engine/ui/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"

namespace rilobix {

void Slider::describe(Type<Slider>& type) {
  type.base<TrackControl>()
      .field("fill", &Slider::fill)
      .field("whole_numbers", &Slider::whole_numbers)
      .field("min", &Slider::min_)
      .field("max", &Slider::max_)
      .property("value", &Slider::value, &Slider::set_value_silently)
      .field("changed", &Slider::changed)
      .operation("set_value", &Slider::set_value);
}

float Slider::allowed(float value) const {
  if (std::isnan(value)) return min_;
  // Unlike std::clamp, this order is defined for a reversed range too, and gives min_.
  return std::max(min_, std::min(whole_numbers ? std::round(value) : value, max_));
}

void Slider::set_range(float min, float max) {
  // Read under the old range: 8 of 0 to 10 becomes 5 when the range shrinks to 0 to 5, and changed
  // is raised.
  const float before = value();
  min_ = min;
  max_ = max;
  set_value_silently(allowed(before));
  if (value() != before) changed.raise(value());
}

void Slider::set_value(float value) {
  const float before = this->value();
  set_value_silently(allowed(value));
  if (value_ != before) changed.raise(value_);
}

void Slider::set_value_silently(float value) {
  value_ = value;
  show();
}

void Slider::slide_to(float fraction) { set_value(std::lerp(min_, max_, fraction)); }

void Slider::show() const {
  // An empty range would divide by zero, so it shows as 0.
  const float fraction = max_ > min_ ? (value() - min_) / (max_ - min_) : 0;
  span(fill, 0, fraction);
  span(handle, fraction, fraction);
}

}  // namespace rilobix
