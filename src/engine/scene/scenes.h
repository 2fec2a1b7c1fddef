#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"

namespace rilobix {

struct Scene {
  std::string name;
  int build_index = -1;  // -1: not in the scene list
};

enum class LoadMode { single, additive };

// A scene on its way. Keeping the pointer is optional.
class SceneLoad {
 public:
  static constexpr float kReady = 0.9f;

  // While false, the load waits at kReady.
  bool allow_activation = true;
  // Raised once, also when the load failed.
  Event<> completed;

  float progress() const { return progress_; }
  bool is_done() const { return progress_ >= 1; }
  // The reason was logged, and the running scene stays.
  bool failed() const { return failed_; }

 private:
  friend class Scenes;

  std::string name_;
  LoadMode mode_ = LoadMode::single;
  bool asynchronous_ = false;
  bool failed_ = false;
  float progress_ = 0;
  std::unique_ptr<Object> container_;
};

// Until the load is done or has failed.
Wait completion_of(std::shared_ptr<SceneLoad> load);

// The loaded scenes. The scene NAME is the file scenes/NAME.yaml or workshop/NAME.yaml of the content.
class Scenes {
 public:
  Scenes();

  // Raised after the new scene's components were created and enabled, and before they start.
  Event<const Scene& /*previous*/, const Scene& /*next*/> active_scene_changed;
  Event<const Scene&> scene_loaded;

  // At the start of the next frame.
  std::shared_ptr<SceneLoad> load(std::string name, LoadMode mode = LoadMode::single);
  // Reads the scene at the next frame and activates it at a later one.
  std::shared_ptr<SceneLoad> load_async(std::string name, LoadMode mode = LoadMode::single);
  // These throw when the index is outside the scene list.
  std::shared_ptr<SceneLoad> load(int build_index, LoadMode mode = LoadMode::single);
  std::shared_ptr<SceneLoad> load_async(int build_index, LoadMode mode = LoadMode::single);
  // The load never completes. One that already has is left alone.
  void cancel(const std::shared_ptr<SceneLoad>& load);
  // Destroys a scene that was loaded beside the active one.
  void unload(std::string_view name);
  bool is_loading() const { return !loads_.empty(); }

  bool exists(std::string_view name) const;
  // The names in the text resource "BuildSettings", in build order, without the quotes around them.
  const std::vector<std::string>& build_list();
  // Empty when the index is outside the list.
  std::string name_at(int build_index);

  // Before the first load this is an empty scene without a name.
  const Scene& active() const { return loaded_.front().scene; }
  // In the order they were loaded; the first is the active one.
  std::vector<Scene> loaded() const;
  std::vector<Ref<Object>> roots(int loaded_index = 0) const;

  // Makes the object a root that survives every load.
  void keep_across_loads(Object& object);

  // The hidden parents of all roots: those of the loaded scenes, then that of the surviving objects.
  std::vector<const Object*> containers() const;

 private:
  friend class Object;
  friend class World;

  struct Loaded {
    Scene scene;
    std::unique_ptr<Object> container;
  };

  Object& active_container() const { return *loaded_.front().container; }
  void run_loads();
  void read(SceneLoad& load);
  void activate(SceneLoad& load);
  static void clear(Object& container);
  void unload_all();

  std::vector<Loaded> loaded_;
  std::unique_ptr<Object> survivors_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::optional<std::vector<std::string>> build_list_;
};

Scenes& scenes();

// Searches of every loaded scene, in hierarchy order. They walk the scenes, so keep the result.

// An active object by name, or by names joined with "/" that start at any depth.
Ref<Object> find_object(std::string_view name);
Ref<Object> find_tagged(std::string_view tag);
std::vector<Ref<Object>> find_all_tagged(std::string_view tag);

template <class T>
std::vector<Ref<T>> find_components(Inactive inactive = Inactive::skip) {
  std::vector<Ref<T>> found;
  for (const Object* container : scenes().containers()) {
    for (Ref<T>& each : container->all_in_children<T>(inactive)) found.push_back(std::move(each));
  }
  return found;
}

template <class T>
Ref<T> find_component(Inactive inactive = Inactive::skip) {
  for (const Object* container : scenes().containers()) {
    if (Ref<T> found = container->in_children<T>(inactive)) return found;
  }
  return nullptr;
}

}  // namespace rilobix
