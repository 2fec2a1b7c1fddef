#pragma once

#include <string>
#include <string_view>

namespace rilobix {

inline constexpr const char* kOpeningScene = "Opening Scene";
inline constexpr const char* kModulesMenuScene = "Modules_Menu";
// It has no menu of its own.
inline constexpr std::string_view kWelcomeModule = "M50";

// Whether the name holds something like "M1_L2".
bool is_lesson_scene(std::string_view scene);

// The first two "_" parts of a scene's name: "M50_L1" is lesson "L1" of module "M50".
struct SceneName {
  std::string module;
  std::string lesson;  // empty when the name has no "_"

  static SceneName of(std::string_view scene);
  static SceneName active();

  std::string module_menu() const { return module + "_MenuScene"; }
};

}  // namespace rilobix
