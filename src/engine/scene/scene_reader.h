#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/prefab.h"

namespace rilobix {

// Builds objects from scene and prefab files (docs/scenes.md). It makes all objects and components first and
// reads their fields afterwards, out of sight of the running scenes, so an error leaves nothing behind.
class SceneReader {
 public:
  // The inactive container of the scene's roots.
  static std::unique_ptr<Object> read_scene(const Node& scene);
  static Object& instantiate(const Prefab& prefab, const Ref<Object>& parent);

 private:
  // The names of one use of one file.
  struct Scope {
    Object* root = nullptr;
    std::map<std::string, Object*> ids;
    std::vector<const Scope*> prefabs;
  };

  struct Fields {
    Component* component;
    const Node* node;
    const Scope* scope;
  };

  class References;

  void add_child(Object& parent, const Node& node, Scope& scope);
  void apply(Object& object, const Node& node, Scope& scope);
  void apply_entry(Object& object, const Node& entry, Scope& scope);
  void apply_prefab(Object& object, const Prefab& prefab, Scope* outer);
  void apply_component(Object& object, const Node& entry, const Scope& scope);
  void read_fields();
  Object& resolve(Object& from, std::string_view path, const Scope* scope, const Node& place) const;
  static void collect(const Scope& scope, const std::string& id, std::vector<Object*>& found);

  std::deque<Scope> scopes_;
  std::map<const Object*, const Scope*> instances_;
  std::vector<std::shared_ptr<Prefab>> used_prefabs_;  // own the nodes that fields_ points to
  std::vector<const Prefab*> open_prefabs_;
  std::vector<Fields> fields_;
};

}  // namespace rilobix
