#pragma once

#include <atomic>
#include <stop_token>

namespace rilobix {

// Compiles and links every program that drawing can use, and draws once with each in every state for which
// the driver compiles it anew at its first draw, into small pictures of its own. A driver that keeps what it
// compiles on disk then holds it all before a scene is drawn. It needs a GL context current on the calling
// thread, which may be any thread: it reads no state of the app and leaves its objects alone. It returns
// at its next draw once `stop` is requested.
struct WarmUpDraws {
  std::atomic<int> planned = 0;  // once the pictures are made
  std::atomic<int> made = 0;
};
void warm_up_programs(std::stop_token stop, WarmUpDraws& draws);

}  // namespace rilobix
