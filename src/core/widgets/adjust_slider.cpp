/*
 * Snaps a slider to one of three places around a resting value, which on_start computes once and
 * CorrectSliderValue only reads.
 */
#include "core/widgets/adjust_slider.h"

#include "engine/scene/type.h"
#include "engine/ui/controls/slider.h"

namespace rilobix {

void AdjustSlider::describe(Type<AdjustSlider>& type) {
  type.field("slider", &AdjustSlider::slider)
      .field("startValue", &AdjustSlider::startValue)
      .field("endValue", &AdjustSlider::endValue)
      .field("skipValue", &AdjustSlider::skipValue)
      .operation("CorrectSliderValue", &AdjustSlider::CorrectSliderValue);
}

void AdjustSlider::on_start() {
  if (!slider) slider = object().in_children<Slider>(Inactive::include);
  lastSliderValue = (endValue - startValue) / 2;
}

void AdjustSlider::CorrectSliderValue() {
  constexpr int kStep = 2;
  // The fraction is cut off, so with a resting value of 5 a slider at 5.9 is left alone.
  const int value = static_cast<int>(slider->value());
  if (value == lastSliderValue) return;
  // With a range of 0 to 10 and a skip of 2 the resting value is 5, so a drag to 8 lands on 7 and
  // one to 4 lands on 3. When endValue is nearer than skipValue, the slider goes to endValue
  // itself.
  const int above = endValue < lastSliderValue + skipValue ? endValue : lastSliderValue + kStep;
  const int below = lastSliderValue - skipValue < 0 ? startValue : lastSliderValue - kStep;
  slider->set_value(static_cast<float>(value > lastSliderValue ? above : below));
}

}  // namespace rilobix
