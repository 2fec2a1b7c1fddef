/*
 * Builds real-time waits, and tasks that act after them, on the scene's coroutines.
 */
#include "core/helpers/delays.h"

#include <cmath>

#include "engine/scene/scenes.h"

namespace rilobix {

Wait Extensions::Delay(double seconds) {
  // For example, 0.0015 seconds becomes 0.001, and 0.0004 becomes 0.
  return real_seconds(std::trunc(static_cast<float>(seconds) * 1000.0f) / 1000.0);
}

Wait Extensions::GetAwaiter(std::shared_ptr<SceneLoad> load) { return completion_of(std::move(load)); }

void Extensions::Invoke(std::function<void()> action, double delay) {
  // Detached, so the task belongs to no component that could end it.
  detach(run_after(std::move(action), delay));
}

Task Extensions::run_after(std::function<void()> action, double delay) {
  co_await Delay(delay);
  if (action) action();
}

Task Extensions::InvokeRepeatingWhileConditionAsync(std::function<void()> action, double rate,
                                                    std::function<bool()> Condition,
                                                    std::function<void()> Callback) {
  // A wait that is over at once would repeat for ever within one frame.
  constexpr double kShortestRate = 0.001;
  // The condition is asked only after acting, so the action runs at least once; with no condition,
  // exactly once. An empty action ends the task without the callback.
  do {
    co_await Delay(std::max(rate, kShortestRate));
    if (!action) co_return;
    action();
  } while (Condition && Condition());
  if (Callback) Callback();
}

}  // namespace rilobix
