#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace rilobix {

struct Blink {
  int switches = 6;
  double period = 0.5;  // seconds after each switch
  bool starts_shown = false;
  Wait (*wait)(double seconds) = game_seconds;
};

// Shows and hides in turn, and leaves shown.
Routine blink(std::function<void(bool shown)> show, Blink pattern);
// By the object's active flag, and by the component's enabled flag. A missing target is passed over.
Routine blink(Ref<Object> target, Blink pattern);
Routine blink(Ref<Component> target, Blink pattern);

}  // namespace rilobix
