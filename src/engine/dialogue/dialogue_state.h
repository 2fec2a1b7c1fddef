#pragma once

#include <string_view>

#include "engine/base/state.h"
#include "engine/dialogue/dialogue_language.h"

namespace rilobix {

// What the engine's dialogues keep for one run of the app.
struct DialogueState {
  static constexpr std::string_view kSubsystem = "dialogue";

  DialogueLanguage language;
};

DialogueState& dialogue_state();

}  // namespace rilobix
