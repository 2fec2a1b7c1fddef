#include "core/helpers/blink.h"

namespace rilobix {

Routine blink(std::function<void(bool)> show, Blink pattern) {
  for (int i = 0; i < pattern.switches; ++i) {
    show((i % 2 == 0) == pattern.starts_shown);
    co_await pattern.wait(pattern.period);
  }
  show(true);
}

Routine blink(Ref<Object> target, Blink pattern) {
  return blink(
      [target](bool shown) {
        if (target) target->set_active(shown);
      },
      pattern);
}

Routine blink(Ref<Component> target, Blink pattern) {
  return blink(
      [target](bool shown) {
        if (target) target->set_enabled(shown);
      },
      pattern);
}

}  // namespace rilobix
