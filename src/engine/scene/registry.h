#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace rilobix {

// What the app is made of: the components that scenes can name, and the systems that run every frame.
class Registry {
 public:
  // Fills `root` with what a file holds; throws on a corrupt one.
  using Importer = std::function<void(Object& root, const AssetFile& file)>;

  // Under the class's own name, without its namespace.
  template <class T>
  Registry& add() {
    return add(type_of<T>());
  }
  Registry& add(const TypeInfo& type);

  // Systems of one phase run in the order they were added.
  Registry& system(Phase phase, std::function<void()> run);

  // A system that calls a member of every active and enabled T.
  template <class T>
  Registry& system(Phase phase, void (T::*member)()) {
    return system(phase, [member] {
      for (const Ref<T>& each : enabled_components<T>()) {
        if (each && each->active_and_enabled()) guarded(each.get(), [&] { (*each.*member)(); });
      }
    });
  }

  // Lets files with this extension, such as ".glb", serve as prefabs.
  Registry& importer(std::string extension, Importer import);

  // Blames `place` for an unknown name.
  const TypeInfo& component(const std::string& name, const Node& place) const;
  const std::map<std::string, const TypeInfo*>& components() const { return components_; }
  const std::map<std::string, Importer>& importers() const { return importers_; }
  void run_systems(Phase phase) const;

 private:
  std::map<std::string, const TypeInfo*> components_;
  std::map<std::string, Importer> importers_;
  std::multimap<Phase, std::function<void()>> systems_;
};

Registry& registry();

}  // namespace rilobix
