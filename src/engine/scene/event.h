#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Binding;
class CopyContext;
class Node;
class ReadContext;

// The listeners that a scene file bound to an event.
class Bindings {
 public:
  bool empty() const { return bindings_.empty(); }
  // A binding without an argument of its own gets `argument`.
  void run(const std::any& argument) const;

  void read(const Node& node, ReadContext& context);
  void copy_from(const Bindings& original, CopyContext& context);

 private:
  std::vector<std::shared_ptr<const Binding>> bindings_;
};

// Calls the listeners that it had when it was raised: first those bound in a scene file, then those added in
// code. A listener that fails is logged and the others still run.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  // The subscription ends when `owner` is destroyed, so the listener may capture it as `this`.
  Id add(Component& owner, Listener listener) {
    return subscribe(Ref<Component>(owner), std::move(listener));
  }
  // For a listener that captures no pointer into the scene.
  Id add(Listener listener) { return subscribe(std::nullopt, std::move(listener)); }
  // Replaces all that were added in code.
  void set(Component& owner, Listener listener) {
    remove_all();
    add(owner, std::move(listener));
  }

  void remove(Id id) {
    std::erase_if(entries_, [id](const auto& entry) { return entry->id == id; });
  }
  void remove(const Component& owner) {
    std::erase_if(entries_, [&](const auto& entry) { return entry->owner && *entry->owner == &owner; });
  }
  // Leaves those bound in a scene file.
  void remove_all() { entries_.clear(); }

  void raise(Args... args) const {
    const auto snapshot = entries_;
    if (!bound.empty()) bound.run(first_of(args...));
    for (const auto& entry : snapshot) {
      if (entry->expired()) continue;
      guarded(entry->owner ? entry->owner->get() : nullptr, [&] { entry->listener(args...); });
    }
  }

  Bindings bound;

 private:
  struct Entry {
    Id id;
    std::optional<Ref<Component>> owner;
    Listener listener;

    bool expired() const { return owner && !*owner; }
  };

  Id subscribe(std::optional<Ref<Component>> owner, Listener listener) {
    std::erase_if(entries_, [](const auto& entry) { return entry->expired(); });
    entries_.push_back(
        std::make_shared<const Entry>(Entry{++last_id_, std::move(owner), std::move(listener)}));
    return last_id_;
  }

  static std::any first_of() { return {}; }
  template <class First, class... Rest>
  static std::any first_of(const First& first, const Rest&...) {
    if constexpr (std::is_copy_constructible_v<First>) return first;
    return {};
  }

  std::vector<std::shared_ptr<const Entry>> entries_;
  Id last_id_ = 0;
};

}  // namespace rilobix
