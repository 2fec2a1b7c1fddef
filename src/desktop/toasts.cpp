#include "desktop/toasts.h"

#include <deque>
#include <utility>

#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

struct Toasts {
  std::deque<std::string> waiting;
  Running showing;
};

Task show_in_turn() {
  constexpr double kSeconds = 2.5;
  std::deque<std::string>& waiting = service<Toasts>().waiting;
  const auto prefab = assets().load<Prefab>("prefabs/device/toast");
  if (!prefab) co_return;
  const Ref<Object> toast = prefab->instantiate();
  scenes().keep_across_loads(*toast);
  while (!waiting.empty()) {
    toast->in_children<Label>()->set_text(waiting.front());
    waiting.pop_front();
    co_await real_seconds(kSeconds);
  }
  toast->destroy_now();
}

}  // namespace

void queue_toast(std::string message) {
  if (message.empty()) return;
  Toasts& toasts = service<Toasts>();
  toasts.waiting.push_back(std::move(message));
  if (!toasts.showing) toasts.showing = detach(show_in_turn());
}

}  // namespace rilobix
