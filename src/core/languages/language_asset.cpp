/*
 * Switches the app's language and puts texts into labels together with their reading direction.
 * The default and the actual language both live in core_state(), so the functions here keep no
 * state of their own.
 */
#include "core/languages/language_asset.h"

#include "core/core_state.h"
#include "core/languages/localized_text.h"
#include "core/languages/translated_label.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
void LanguageAsset::describe(Type<LanguageAsset>& type) {
  type.field("identifier", &LanguageAsset::identifier)
      .field("mainLanguage", &LanguageAsset::mainLanguage)
      .field("txts", &LanguageAsset::txts)
      .field("logo", &LanguageAsset::logo)
      .field("appLogo", &LanguageAsset::appLogo)
      .field("useSubs", &LanguageAsset::useSubs);
}

Direction direction_of(const Language& language) {
  return language ? direction_of_language(language->identifier) : Direction::from_text;
}

void show_in(Label& label, std::string_view text, const Language& language) {
  label.set_text(text);
  label.restyle(&TextStyle::direction, direction_of(language));
}

Language& LanguageSettings::defaultLanguage() { return core_state().fallback_language; }
Language LanguageSettings::actualLanguage() { return core_state().actual_language; }

void LanguageSettings::set_actualLanguage(Language language) {
  // Stored before the refresh, since each LocalizedText reads it back through actualLanguage()
  // while it picks its line.
  core_state().actual_language = std::move(language);
  for (const auto& text : find_components<LocalizedText>()) text->ChangeCurrentTextToActualLanguage();
  // This also replaces the language that the page was shown in, so a preview of another language
  // ends here.
  TranslatedLabel::show_all_in(actualLanguage());
}

}  // namespace rilobix
