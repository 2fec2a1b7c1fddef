#pragma once

#include <chrono>
#include <functional>

// What the main thread may spend in one frame waiting for work of another thread that is about to end: a line
// of a journal that is being synced, the reply of a server close by. The waits of a frame share it, so that
// work that ends at once goes on for several steps in one frame, and work that does not holds the frame no
// longer than the share and goes on at a later frame.
namespace rilobix::prompt_waits {

inline constexpr std::chrono::microseconds kShareOfAFrame{4000};

// Calls `wait` with what is left of this frame's share, none once it is spent; `wait` blocks for at most that
// long and says whether the work has ended, which this returns.
bool wait(const std::function<bool(std::chrono::microseconds patience)>& wait);

}  // namespace rilobix::prompt_waits
