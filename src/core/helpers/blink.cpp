/*
 * Runs a blink as a coroutine over a plain show function; the object and component overloads only
 * wrap their target in one.
 */
#include "core/helpers/blink.h"

namespace rilobix {

Routine blink(std::function<void(bool)> show, BlinkPattern pattern) {
  co_await pattern.wait(pattern.lead);
  for (int i = 0; i < pattern.switches; ++i) {
    if (i > 0) co_await pattern.wait(pattern.period);
    // With the defaults, the six switches give hidden, shown, hidden, shown, hidden, shown.
    show((i % 2 == 0) == pattern.starts_shown);
  }
  co_await pattern.wait(pattern.hold);
  show(pattern.ends_shown);
}

Routine blink(Ref<Object> target, BlinkPattern pattern) {
  return blink(
      [target](bool shown) {
        // Tested at each switch, since the target may go during a wait.
        if (target) target->set_active(shown);
      },
      pattern);
}

Routine blink(Ref<Component> target, BlinkPattern pattern) {
  return blink(
      [target](bool shown) {
        if (target) target->set_enabled(shown);
      },
      pattern);
}

}  // namespace rilobix
