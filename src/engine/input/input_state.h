#pragma once

#include <string_view>

#include "engine/base/state.h"
#include "engine/input/input.h"

namespace rilobix {

// What the engine's input keeps for one run of the app.
struct InputState {
  static constexpr std::string_view kSubsystem = "input";

  Input input;
};

InputState& input_state();

}  // namespace rilobix
