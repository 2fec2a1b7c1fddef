#include "engine/base/prompt_waits.h"

#include <algorithm>

#include "engine/base/base_state.h"
#include "engine/base/clock.h"

namespace rilobix::prompt_waits {

using Steady = std::chrono::steady_clock;

bool wait(const std::function<bool(std::chrono::microseconds patience)>& wait) {
  BaseState::PromptWaits& share = base_state().prompt_waits;
  if (share.frame != app_clock().frame()) share = {.frame = app_clock().frame()};
  const auto left =
      std::max(std::chrono::microseconds(0),
               kShareOfAFrame - std::chrono::duration_cast<std::chrono::microseconds>(share.spent));
  const auto start = Steady::now();
  const bool ended = wait(left);
  share.spent += Steady::now() - start;
  return ended;
}

}  // namespace rilobix::prompt_waits
