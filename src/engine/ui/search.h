#pragma once

#include <typeinfo>
#include <unordered_map>

#include "engine/scene/component.h"

namespace rilobix {

// The component as a T, or null. A dynamic_cast that fails walks the class hierarchy comparing names, and
// layout and drawing ask this of every component of a page in every frame, so a class that is no T is known
// as such after its first time.
template <class T>
T* as_a(Component& component) {
  static std::unordered_map<const std::type_info*, bool> converts;
  const auto [known, is_new] = converts.try_emplace(&typeid(component));
  if (is_new) known->second = dynamic_cast<T*>(&component) != nullptr;
  return known->second ? dynamic_cast<T*>(&component) : nullptr;
}

// The first enabled T on the object.
template <class T>
Ref<T> enabled_on(const Object& object) {
  for (const auto& component : object.components()) {
    if (T* found = component->enabled() ? as_a<T>(*component) : nullptr) return {*component, found};
  }
  return nullptr;
}

// The nearest T on an ancestor, active or not.
template <class T>
Ref<T> above(const Object& object) {
  const Ref<Object> parent = object.parent();
  return parent ? parent->in_parents<T>(Inactive::include) : nullptr;
}

}  // namespace rilobix
