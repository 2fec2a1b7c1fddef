#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/text/text_style.h"

namespace rilobix {

class Label;
class TextAsset;
class Texture;
template <class T>
class Type;

// A language or dialect in which the app can speak to the learner: a file of content/languages.
struct LanguageAsset : Asset {
  std::string identifier;  // "en-GB"
  bool mainLanguage = false;
  // The dialogue texts, in the same order in every language.
  std::vector<std::shared_ptr<TextAsset>> txts;
  std::shared_ptr<Texture> logo;
  std::shared_ptr<Texture> appLogo;
  bool useSubs = true;

  static void describe(Type<LanguageAsset>& type);
};

using Language = std::shared_ptr<LanguageAsset>;

// The way its lines read, whatever letter they start with; from the text itself for none.
Direction direction_of(const Language& language);
// Puts a text that is written in `language` into the label, so that it reads in that language's direction.
void show_in(Label& label, std::string_view text, const Language& language);

// Both are null until the registry has started.
namespace LanguageSettings {

Language& defaultLanguage();
Language actualLanguage();
// Refreshes every LocalizedText on an active object, and every TranslatedLabel.
void set_actualLanguage(Language language);

}  // namespace LanguageSettings
}  // namespace rilobix
