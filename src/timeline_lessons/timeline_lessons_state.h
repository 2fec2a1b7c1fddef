#pragma once

#include <string_view>

#include "engine/base/state.h"

namespace rilobix {

// What the older generation of lessons keeps for one run of the app, beside its components.
struct TimelineLessonsState {
  static constexpr std::string_view kSubsystem = "timeline lessons";

  // The questions answered quickly in a row, which earn a bonus.
  int fast_answers = 0;
  // The letter that tracing shows, by its place in the alphabet.
  int traced_letter = 0;
};

TimelineLessonsState& timeline_lessons_state();

}  // namespace rilobix
