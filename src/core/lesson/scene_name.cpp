#include "core/lesson/scene_name.h"

#include "engine/base/text.h"
#include "engine/scene/scenes.h"

namespace rilobix {

SceneName SceneName::of(std::string_view scene) {
  const std::vector<std::string> parts = text::split(scene, "_");
  return {parts[0], parts.size() > 1 ? parts[1] : ""};
}

SceneName SceneName::active() { return of(scenes().active().name); }

}  // namespace rilobix
