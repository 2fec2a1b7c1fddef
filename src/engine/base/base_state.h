#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/settings.h"
#include "engine/base/state.h"

namespace rilobix {

// What the engine's base keeps for one run of the app.
struct BaseState {
  static constexpr std::string_view kSubsystem = "base";

  Clock clock;
  Folders folders;
  // The settings that the app or a test replaced, by name, read before the environment.
  std::map<std::string, std::string> setting_overrides;
  // The source of chance.
  std::mt19937 generator{std::random_device()()};
  // What the prompt waits of the current frame have spent (prompt_waits.h).
  struct PromptWaits {
    std::uint64_t frame = 0;
    std::chrono::steady_clock::duration spent{};
  };
  PromptWaits prompt_waits;
};

BaseState& base_state();

}  // namespace rilobix
