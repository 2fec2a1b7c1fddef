/*
 * Loads a template without building any object: YAML is taken from the file at load time, while
 * for another extension just the file is kept, and its importer runs at instantiation, through
 * SceneReader.
 */
#include "engine/scene/prefab.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_reader.h"

namespace rilobix {

std::vector<std::string_view> Prefab::extensions() {
  std::vector<std::string_view> all = {".yaml"};
  for (const auto& [extension, importer] : registry().importers()) all.push_back(extension);
  return all;
}

std::shared_ptr<Prefab> Prefab::load(const AssetFile& file) {
  auto prefab = std::make_shared<Prefab>();
  prefab->file_ = file;
  if (file.path.extension() == ".yaml") prefab->yaml_ = file.yaml();
  return prefab;
}

Object& Prefab::instantiate(Ref<Object> parent) const { return SceneReader::instantiate(*this, parent); }

}  // namespace rilobix
