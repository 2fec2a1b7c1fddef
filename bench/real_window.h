#pragma once

#include <cstdlib>

#include "app/app.h"
#include "engine/base/date_time.h"

namespace rilobix {

// A benchmark that has a display draws in a real window, whose swap waits for the drawing and shows it, as a
// device does; without one it draws offscreen, which shows no stall that a swap would. `tools/bench` gives
// it one.
inline bool has_a_display() { return std::getenv("DISPLAY") != nullptr; }

// The app that a learner starts, on the real clock, in a real window where there is a display; without one,
// on the virtual clock, offscreen.
inline AppOptions as_a_learner_sees_it(AppOptions options) {
  if (!has_a_display()) options.virtual_start = DateTime::from_civil(2026, 3, 14);
  return options;
}

// The variables of a launch of the real program: in a real window where there is a display.
inline std::vector<std::string> launch_variables() {
  if (has_a_display()) return {"SDL_VIDEODRIVER"};
  return {};
}

}  // namespace rilobix
