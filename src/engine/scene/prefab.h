#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/object.h"

namespace rilobix {

// The template of an object: a YAML file, or a file that a registered importer reads.
class Prefab : public Asset {
 public:
  static std::vector<std::string_view> extensions();
  static std::shared_ptr<Prefab> load(const AssetFile& file);

  // A new object named "... (Clone)". Throws, with file and line, when the template has an error.
  Object& instantiate(Ref<Object> parent = nullptr) const;

 private:
  friend class SceneReader;

  AssetFile file_;
  std::optional<Node> yaml_;
  mutable bool import_failed_ = false;
};

}  // namespace rilobix
