#pragma once

#include "core/languages/language_asset.h"
#include "engine/scene/component.h"

namespace rilobix {

struct Translated;

struct LanguageString {
  Language language;
  std::string thisString;

  static void describe(Type<LanguageString>& type);
};

// Keeps the label on its object in the current language.
class LocalizedText : public Component {
 public:
  void ChangeCurrentTextToActualLanguage();
  // The wanted line of txtToParse; else the entry of the current language; else the first entry.
  std::string CheckForCorrectLanguage() const;

  std::vector<LanguageString> language;
  std::shared_ptr<TextAsset> txtToParse;
  std::string lineToRead;  // a number from 1, or a title whose following line is meant

  static void describe(Type<LocalizedText>& type);

 private:
  void on_enable() override { ChangeCurrentTextToActualLanguage(); }
  Translated shown_text() const;
};

}  // namespace rilobix
