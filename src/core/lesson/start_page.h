#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Image;
class Texture;

struct ModuleLogo {
  std::string moduleName;  // "M1"
  std::shared_ptr<Texture> moduleLogo;

  static void describe(Type<ModuleLogo>& type);
};

// The scenes that are lessons of the module, by rising number.
std::vector<std::string> lessons_in_order(const std::vector<std::string>& scene_names,
                                          std::string_view module);

// The page on which a lesson opens: its module's logo, and a dot for each lesson of the module.
class StartPageHandler : public Component {
 public:
  static void describe(Type<StartPageHandler>& type);

  void Populate();

  std::vector<ModuleLogo> modulesLogos;
  Ref<Image> moduleLogoImage;
  Ref<Object> lessonsDotsContainer;  // the current lesson's dot hides its first child
};

}  // namespace rilobix
