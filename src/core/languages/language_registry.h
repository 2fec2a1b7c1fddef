#pragma once

#include "core/languages/language_asset.h"
#include "engine/scene/component.h"

namespace rilobix {

// The supported languages. The first registry stays for the whole run; a later one destroys its own object.
class LanguageRegistry : public Component {
 public:
  static Ref<LanguageRegistry> singleton();

  // The supported language whose record has that name, case aside, or null.
  static Language named(std::string_view name);

  void SetDefaultLanguage();
  // The current language's version of one of the default language's texts, or else that text.
  static std::shared_ptr<TextAsset> CheckForCorrectLanguage(const std::shared_ptr<TextAsset>& baseTxt);

  std::vector<Language> languages;  // in display order; may hold nulls
  Language selectedLanguage;

  static void describe(Type<LanguageRegistry>& type);

 private:
  void on_create() override;
};

}  // namespace rilobix
