/*
 * Passes quit requests and background changes on to components, asking the registered handlers
 * before a quit is final.
 */
#include "engine/scene/lifecycle.h"

#include "engine/base/log.h"
#include "engine/scene/scenes.h"

namespace rilobix {
namespace {

void tell_all(const std::function<void(Component&)>& news) {
  // An earlier callback may have destroyed a later component, so the reference is checked at its
  // turn.
  for (const Ref<Component>& component : find_components<Component>()) {
    if (component) guarded(component.get(), [&] { news(*component); });
  }
}

}  // namespace

void Lifecycle::add_quit_handler(Component& owner, std::function<bool()> allows_quit) {
  std::erase_if(quit_handlers_, [](const auto& handler) { return !handler.first; });
  quit_handlers_.emplace_back(owner, std::move(allows_quit));
}

void Lifecycle::press_back_key() {
  if (back_key_leaves_app) request_quit();
}

void Lifecycle::set_in_background(bool in_background) {
  // The state is stored before the callbacks run, and a repeated value tells nobody.
  if (std::exchange(in_background_, in_background) == in_background) return;
  log::info("{}", in_background ? "The app is in the background" : "The app is back from the background");
  tell_all([&](Component& component) { component.on_app_pause(in_background); });
}

void Lifecycle::answer_quit_request() {
  // Taking the request here means that a refused quit needs a new request.
  if (!std::exchange(quit_requested_, false) || has_quit_) return;
  bool allowed = true;
  const auto handlers = quit_handlers_;
  for (const auto& handler : handlers) {
    // `&=` does not short-circuit, so later handlers are still asked after a refusal.
    if (handler.first) guarded(handler.first.get(), [&] { allowed &= handler.second(); });
  }
  if (!allowed) return;
  has_quit_ = true;
  tell_all([](Component& component) { component.on_app_quit(); });
}

}  // namespace rilobix
