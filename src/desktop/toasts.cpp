/*
 * Shows short messages one after another. queue_toast only adds to a list in the desktop state and
 * starts the coroutine show_in_turn if none is showing; that one takes messages from the front
 * until the list is empty.
 */
#include "desktop/toasts.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <utility>

#include "desktop/desktop_state.h"
#include "engine/base/text.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

// Long enough for a child who is learning to read: half a second a word, and never under 2.5 s.
double seconds_to_read(std::string_view message) {
  constexpr double kShortest = 2.5;
  constexpr double kSecondsAWord = 0.5;
  // Two blanks in a row leave an empty piece, which is not a word.
  const auto words =
      std::ranges::count_if(text::split(message, " "), [](const auto& word) { return !word.empty(); });
  // Three words would take 1.5 s and get 2.5 s; eight words get 4 s.
  return std::max(kShortest, kSecondsAWord * static_cast<double>(words));
}

Task show_in_turn() {
  std::deque<std::string>& waiting = desktop_state().toasts.waiting;
  const auto prefab = assets().load<Prefab>("prefabs/device/toast");
  if (!prefab) co_return;
  const Ref<Object> toast = prefab->instantiate();
  scenes().keep_across_loads(*toast);
  // Looked at again after each wait, so messages queued meanwhile are shown by the same toast
  // object.
  while (!waiting.empty()) {
    const std::string message = std::move(waiting.front());
    waiting.pop_front();
    toast->in_children<Label>()->set_text(message);
    co_await real_seconds(seconds_to_read(message));
  }
  toast->destroy_now();
}

}  // namespace

void queue_toast(std::string message) {
  if (message.empty()) return;
  DesktopState::Toasts& toasts = desktop_state().toasts;
  // Added before the start, because show_in_turn ends once it finds the list empty.
  toasts.waiting.push_back(std::move(message));
  if (!toasts.showing) toasts.showing = detach(show_in_turn());
}

}  // namespace rilobix
