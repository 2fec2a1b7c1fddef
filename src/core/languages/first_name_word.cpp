/*
 * Finds the word for a first name in a fixed table of language codes and shows it in a label. The
 * lookup reports a missing code as an empty optional, which `Change` turns into an error.
 */
#include "core/languages/first_name_word.h"

#include <utility>

#include "engine/base/error.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

// The whole code has to match, case included: "en" and "en-GB" are rows of their own, but "fr" or
// "en-gb" finds nothing. The view that comes back points to static text, so it stays valid after
// the call.
std::optional<std::string_view> first_name_word(std::string_view language_code) {
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"fr-FR", "Prénom"},  {"en", "First name"},     {"en-GB", "First name"}, {"en-US", "Given name"},
      {"pt-PT", "Nome"},    {"es-ES", "Nombre"},      {"tr-TR", "İsim"},       {"cmn-CN", "名字"},
      {"ar", "الاسم"},      {"ar-XA", "الاسم"},       {"ar-AL", "الاسم"},      {"ar-TU", "الاسم"},
      {"it-IT", "Nome"},    {"de-DE", "Vorname"},     {"nl-FL", "Voornaam"},   {"nob", "Fornavn"},
      {"sv-SE", "Förnamn"}, {"da-DK", "Fornavn"},     {"ru-RU", "Имя"},        {"ja-JP", "名"},
      {"ko-KR", "이름"},    {"BN", "নামের প্রথম অংশ"},
  };
  for (const auto& [code, word] : kWords) {
    if (code == language_code) return word;
  }
  return std::nullopt;
}

void ChangeWithLanguage::describe(Type<ChangeWithLanguage>& type) {
  type.field("prenom", &ChangeWithLanguage::prenom).operation("Change", &ChangeWithLanguage::Change);
}

void ChangeWithLanguage::Change(std::string language_code) {
  const auto word = first_name_word(language_code);
  // Throwing before `set_text` leaves the label with its old text.
  if (!word) throw Error("there is no word for a first name in \"{}\"", language_code);
  prenom->set_text(*word);
}

}  // namespace rilobix
