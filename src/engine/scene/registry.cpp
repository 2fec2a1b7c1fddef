/*
 * Keeps component types by name, importers by extension and systems by phase, for scene reading
 * and the frame loop to look up.
 */
#include "engine/scene/registry.h"

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {

Registry& Registry::add(const TypeInfo& type) {
  // Adding the same TypeInfo again is accepted. The map stores its address, so it must outlive the
  // registry.
  if (components_.try_emplace(type.name, &type).first->second != &type) {
    throw Error("two components are named {}", type.name);
  }
  return *this;
}

Registry& Registry::system(Phase phase, std::function<void()> run) {
  systems_.emplace(phase, std::move(run));
  return *this;
}

Registry& Registry::importer(std::string extension, Importer import) {
  // A second importer for the same extension replaces the first.
  importers_[std::move(extension)] = std::move(import);
  return *this;
}

const TypeInfo& Registry::component(const std::string& name, const Node& place) const {
  if (const auto found = components_.find(name); found != components_.end()) return *found->second;
  // The known names are gathered only on failure, to suggest a similar one.
  std::vector<std::string> known;
  for (const auto& [each, type] : components_) known.push_back(each);
  place.fail(fmt::format("there is no component \"{}\"{}", name, text::suggestion(name, known)));
}

void Registry::run_systems(Phase phase) const {
  for (auto [system, end] = systems_.equal_range(phase); system != end; ++system)
    guarded(nullptr, system->second);
}

}  // namespace rilobix
