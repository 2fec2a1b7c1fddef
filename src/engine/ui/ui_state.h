#pragma once

#include <string_view>

#include "engine/base/state.h"
#include "engine/render/draw_list.h"
#include "engine/ui/events/ui_events.h"

namespace rilobix {

// What the engine's user interface keeps for one run of the app.
struct UiState {
  static constexpr std::string_view kSubsystem = "ui";

  UiEvents events;
  // What the canvases paint, kept from frame to frame for its memory.
  DrawList canvas_draw_list;
};

UiState& ui_state();

}  // namespace rilobix
