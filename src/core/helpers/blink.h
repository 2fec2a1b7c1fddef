#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace rilobix {

// The timing of a blink: after `lead` seconds, `switches` changes of what is shown, `period` seconds apart,
// then `hold` seconds more before the end state. Seconds are of `wait`'s clock.
struct BlinkPattern {
  double lead = 0;
  int switches = 6;
  double period = 0.5;
  double hold = 0;
  bool starts_shown = false;  // what the first switch gives
  bool ends_shown = true;
  Wait (*wait)(double seconds) = game_seconds;
};

// Shows and hides in turn. One that is cut short leaves what it last showed.
Routine blink(std::function<void(bool shown)> show, BlinkPattern pattern);
// By the object's active flag, and by the component's enabled flag. A missing target is passed over.
Routine blink(Ref<Object> target, BlinkPattern pattern);
Routine blink(Ref<Component> target, BlinkPattern pattern);

}  // namespace rilobix
