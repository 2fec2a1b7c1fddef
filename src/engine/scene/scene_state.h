#pragma once

#include <any>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/state.h"
#include "engine/scene/assets.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/tween.h"
#include "engine/scene/world.h"

namespace rilobix {

// What the engine's scenes keep for one run of the app. The scenes come last, so that the objects that they
// hold as they are destroyed find the world and the scheduler.
struct SceneState {
  static constexpr std::string_view kSubsystem = "scene";

  Registry registry;
  Assets assets;
  Lifecycle lifecycle;
  Scheduler scheduler;
  World world;
  Scenes scenes;
  // Those that may still play, so that an object's can be killed together.
  std::vector<Tween> tweens;
  // The `Ref<T>` of `kept_instance<T>()`, by T.
  std::unordered_map<std::type_index, std::any> kept_instances;
};

SceneState& scene_state();

}  // namespace rilobix
