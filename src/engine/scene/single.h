#pragma once

#include <any>
#include <typeinfo>

#include "engine/scene/ref.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/scenes.h"

namespace rilobix {

// The T that the app keeps for a component's `self()` accessor. A component that gives way or takes over
// sets it as it is created; it reads as missing once that component is destroyed.
template <class T>
Ref<T>& kept_instance() {
  std::any& kept = scene_state().kept_instances[typeid(T)];
  if (!kept.has_value()) kept = Ref<T>();
  return *std::any_cast<Ref<T>>(&kept);
}

// A `self()` accessor for a component that need not set itself: while none is kept, the first T among the
// loaded objects is kept.
template <class T>
Ref<T> kept_or_first(Inactive inactive) {
  Ref<T>& instance = kept_instance<T>();
  if (!instance) instance = find_component<T>(inactive);
  return instance;
}

// For a component of which the first stays and later ones give way: keeps it while no T is kept, and says
// whether it is the one kept.
template <class T>
bool keep_if_first(T& component) {
  Ref<T>& instance = kept_instance<T>();
  if (!instance) instance = &component;
  return instance.get() == &component;
}

}  // namespace rilobix
