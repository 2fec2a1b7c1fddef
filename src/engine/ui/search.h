#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// The first enabled T on the object.
template <class T>
Ref<T> enabled_on(const Object& object) {
  for (const auto& component : object.components()) {
    if (T* found = component->enabled() ? dynamic_cast<T*>(component.get()) : nullptr)
      return {*component, found};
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
