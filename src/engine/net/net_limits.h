#pragma once

#include <chrono>
#include <cstddef>

namespace rilobix {

// What any one exchange may cost. Reached through `net_state().limits`, where tests shorten the waits.
struct NetLimits {
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds total{5000};
  std::size_t reply_bytes = 1 << 20;
};

}  // namespace rilobix
