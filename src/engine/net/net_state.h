#pragma once

#include <memory>
#include <string_view>

#include "engine/base/state.h"
#include "engine/net/net_limits.h"
#include "engine/net/transport.h"

namespace rilobix {

// What the engine's network keeps for one run of the app.
struct NetState {
  static constexpr std::string_view kSubsystem = "net";

  NetLimits limits;
  // Started at the first exchange, since it runs a thread.
  std::unique_ptr<http::Transport> network;
  // What carries the exchanges in its place, when one is given.
  std::shared_ptr<http::Transport> stand_in;
};

NetState& net_state();

}  // namespace rilobix
