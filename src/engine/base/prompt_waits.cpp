/*
 * Times each wait and charges it to an allowance that starts again when the frame number changes.
 */
#include "engine/base/prompt_waits.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/clock.h"
#include "engine/base/service.h"

namespace rilobix::prompt_waits {
namespace {

using Steady = std::chrono::steady_clock;

// What the waits of the current frame have spent.
struct Spent {
  std::uint64_t frame = 0;
  Steady::duration spent{};
};

}  // namespace

bool wait(const std::function<bool(std::chrono::microseconds patience)>& wait) {
  Spent& share = service<Spent>();
  if (share.frame != app_clock().frame()) share = {.frame = app_clock().frame()};
  // A wait may overrun, so the rest is kept from going negative: 1500 microseconds spent leave
  // 2500, and 4300 leave 0.
  const auto left =
      std::max(std::chrono::microseconds(0),
               kShareOfAFrame - std::chrono::duration_cast<std::chrono::microseconds>(share.spent));
  const auto start = Steady::now();
  const bool ended = wait(left);
  share.spent += Steady::now() - start;
  return ended;
}

}  // namespace rilobix::prompt_waits
