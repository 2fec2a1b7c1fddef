/*
 * Fills the start page of the active scene's module: first the logo, then the row of dots.
 * lessons_in_order gives the sorted list, and a dot's position among its siblings is its index in
 * that list.
 */
#include "core/lesson/start_page.h"

#include <algorithm>

#include "core/helpers/text_cleaning.h"
#include "core/lesson/scene_name.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {

void ModuleLogo::describe(Type<ModuleLogo>& type) {
  type.field("moduleName", &ModuleLogo::moduleName).field("moduleLogo", &ModuleLogo::moduleLogo);
}

std::vector<std::string> lessons_in_order(const std::vector<std::string>& scene_names,
                                          std::string_view module) {
  // Removing and restoring the "M" makes "M1", "m1" and "1" all give "M1_L". The "_L" keeps
  // "M10_L1" out of module M1.
  const std::string prefix = "M" + text::replace(text::upper(module), "M", "") + "_L";
  std::vector<std::string> lessons;
  for (const std::string& name : scene_names) {
    if (text::contains(text::upper(name), prefix)) lessons.push_back(name);
  }
  // Sorting by number puts "L2" before "L10", which text order would not. Equal numbers keep their
  // order from scene_names.
  std::ranges::stable_sort(lessons, {}, [](const std::string& name) {
    return text::parse_int(Extensions::GetDigitsOnly(SceneName::of(name).lesson));
  });
  return lessons;
}

void StartPageHandler::describe(Type<StartPageHandler>& type) {
  type.field("modulesLogos", &StartPageHandler::modulesLogos)
      .field("moduleLogoImage", &StartPageHandler::moduleLogoImage)
      .field("lessonsDotsContainer", &StartPageHandler::lessonsDotsContainer)
      .operation("Populate", &StartPageHandler::Populate);
}

void StartPageHandler::Populate() {
  const std::string module = SceneName::active().module;
  const auto logo = std::ranges::find(modulesLogos, module, &ModuleLogo::moduleName);
  // A module without an entry leaves the image as it was.
  if (moduleLogoImage && logo != modulesLogos.end()) moduleLogoImage->sprite = logo->moduleLogo;
  if (!lessonsDotsContainer) return;

  const auto lessons = lessons_in_order(scenes().build_list(), module);
  for (std::size_t index = 0; const Ref<Object>& dot : lessonsDotsContainer->children()) {
    const bool exists = index < lessons.size();
    dot->set_active(exists);
    // For a dot beyond the last lesson, !exists ends the test before lessons[index] could be read
    // out of range.
    dot->child(0).set_active(!exists || text::upper(lessons[index]) != scenes().active().name);
    ++index;
  }
}

}  // namespace rilobix
