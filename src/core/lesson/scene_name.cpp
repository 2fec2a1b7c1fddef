/*
 * Takes scene names apart at "_" and recognises lesson scenes by a pattern.
 */
#include "core/lesson/scene_name.h"

#include "engine/base/regex.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"

namespace rilobix {

bool is_lesson_scene(std::string_view scene) {
  // Static, so the pattern is built once, on the first call.
  static const Regex pattern(R"(M\d{1,2}_L\d{1,2})");
  return pattern.found_in(scene);
}

SceneName SceneName::of(std::string_view scene) {
  const std::vector<std::string> parts = text::split(scene, "_");
  // Later parts are dropped: "M1_L2_x" gives "M1" and "L2".
  return {parts[0], parts.size() > 1 ? parts[1] : ""};
}

SceneName SceneName::active() { return of(scenes().active().name); }

}  // namespace rilobix
