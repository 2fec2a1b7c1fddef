/*
 * Holds the supported languages and connects them to the dialogue system, which asks here for the
 * translation of a text and for the current identifier. On creation the first registry installs
 * these hooks and then makes the main language both default and current. A text is translated by
 * its position: its place in the default language's list is looked up in the current language's
 * list.
 */
#include "core/languages/language_registry.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/dialogue/dialogue_state.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"

namespace rilobix {

void LanguageRegistry::describe(Type<LanguageRegistry>& type) {
  type.field("languages", &LanguageRegistry::languages)
      .field("selectedLanguage", &LanguageRegistry::selectedLanguage)
      .operation("SetDefaultLanguage", &LanguageRegistry::SetDefaultLanguage);
}

Ref<LanguageRegistry> LanguageRegistry::singleton() { return kept_instance<LanguageRegistry>(); }

Language LanguageRegistry::named(std::string_view name) {
  if (!singleton()) return nullptr;
  // Null entries are skipped, and of records with equal names the first is returned.
  for (const Language& language : singleton()->languages) {
    if (language && text::equal_ignoring_case(language->name, name)) return language;
  }
  return nullptr;
}

void LanguageRegistry::on_create() {
  // A later registry returns before it can install the hooks or reset the language that is in use.
  if (!keep_if_first(*this)) return object().destroy();
  // Under the persistent object it survives already, and must stay a child there.
  if (!object().parent()) scenes().keep_across_loads(object());
  dialogue_state().language.translate = CheckForCorrectLanguage;
  dialogue_state().language.identifier = [] {
    const Language language = LanguageSettings::actualLanguage();
    return language ? language->identifier : "";
  };
  SetDefaultLanguage();
}

void LanguageRegistry::SetDefaultLanguage() {
  const auto main =
      std::ranges::find_if(languages, [](const Language& each) { return each && each->mainLanguage; });
  // Without a main language, both the default and the current language keep their values.
  if (main == languages.end()) return log::error("no main language was found among the registry's languages");
  // The default goes first, because set_actualLanguage refreshes texts at once and their lookup
  // starts from the default language's list.
  LanguageSettings::defaultLanguage() = *main;
  LanguageSettings::set_actualLanguage(*main);
}

std::shared_ptr<TextAsset> LanguageRegistry::CheckForCorrectLanguage(
    const std::shared_ptr<TextAsset>& baseTxt) {
  const Language fallback = LanguageSettings::defaultLanguage();
  const Language actual = LanguageSettings::actualLanguage();
  if (!fallback || !actual) return baseTxt;
  // Compares pointers, not contents: the text must be the very asset that the default language
  // lists. If it is at place 3 there, the result is place 3 of the current list, or baseTxt when
  // that list is shorter or has a null there.
  const auto found = std::ranges::find(fallback->txts, baseTxt);
  if (found == fallback->txts.end()) {
    log::warning("The given baseTxt wasn't on the Default Language");
    return baseTxt;
  }
  const auto index = static_cast<std::size_t>(found - fallback->txts.begin());
  return index < actual->txts.size() && actual->txts[index] ? actual->txts[index] : baseTxt;
}

}  // namespace rilobix
