#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class Slider;

// Makes a slider settle at the middle of its range, or two steps to either side.
class AdjustSlider : public Component {
 public:
  // For the slider's `changed` event.
  void CorrectSliderValue();

  Ref<Slider> slider;  // by default the first on or below this object
  int startValue = 0;
  int endValue = 0;
  int skipValue = 2;

  static void describe(Type<AdjustSlider>& type);

 private:
  void on_start() override;

  int lastSliderValue = 0;
};

}  // namespace rilobix
