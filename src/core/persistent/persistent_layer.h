#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class Prefab;
struct Scene;

// Keeps its object for the whole run, and switches the children on or off to suit each kind of scene. A newer
// copy replaces the older one.
class BackgroundProcessesesManager : public Component {
 public:
  static Ref<BackgroundProcessesesManager> instance();

  // Applies the rules for the scenes now loaded.
  static void Init();
  static void OnSceneChanged(const Scene& previous, const Scene& next);

 private:
  void on_create() override;
  void on_start() override;
};

// Creates the persistent object when there is none, so that any scene can be the first.
class LoadPrefab : public Component {
 public:
  std::shared_ptr<Prefab> prefab;

  static void describe(Type<LoadPrefab>& type);

 private:
  void on_create() override;
};

// Keeps its object across scene loads.
class DontDestroy : public Component {
  void on_create() override;
};

// Keeps the first object that carries it across scene loads, and destroys any later one.
class General : public Component {
 public:
  static Ref<General> instance();

 private:
  void on_start() override;
};

}  // namespace rilobix
