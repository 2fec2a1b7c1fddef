/*
 * Names the fields of the dictionary's records for the reader, which looks them up by the keys of
 * the YAML file, and answers the searches over the records once they are filled. The searches are
 * linear and give pointers into the vectors that the records own, so a result lasts only while its
 * vector is neither changed nor destroyed. Texts are compared by their key_of form, but a
 * language's names exactly as written.
 */
#include "lesson_scene/dictionary/records.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/type.h"

namespace rilobix::Pictionary {
namespace {

// Both sides go through key_of, so " Chat " finds a record named "chat". When several records
// share a key, the first in the vector wins.
template <class Record>
const Record* find_by_key(const std::vector<Record>& records, std::string Record::*name,
                          std::string_view text) {
  const auto found =
      std::ranges::find(records, key_of(text), [name](const Record& record) { return key_of(record.*name); });
  return found == records.end() ? nullptr : &*found;
}

}  // namespace

std::string key_of(std::string_view text) { return text::lower(text::trim(text)); }

void wordVariant::describe(Type<wordVariant>& type) {
  type.field("textFr", &wordVariant::textFr)
      .field("alternativeTexts", &wordVariant::alternativeTexts)
      .field("id", &wordVariant::id)
      .field("textEn", &wordVariant::textEn)
      .field("articleFr", &wordVariant::articleFr)
      .field("articleEN", &wordVariant::articleEN)
      .field("gender", &wordVariant::gender)
      .field("imagePath", &wordVariant::imagePath)
      .field("image", &wordVariant::image)
      .field("audioClip", &wordVariant::audioClip)
      .field("examples", &wordVariant::examples)
      .field("type", &wordVariant::type);
}

// Holds for "V" or " v " but not for "verb": the whole text has to match after folding.
bool wordVariant::is_verb() const { return key_of(type) == "v"; }

void Word::describe(Type<Word>& type) { type.field("id", &Word::id).field("variants", &Word::variants); }

const wordVariant* Word::variant_of(Gender gender) const {
  const auto found = std::ranges::find(variants, gender, &wordVariant::gender);
  return found == variants.end() ? nullptr : &*found;
}

void Theme::describe(Type<Theme>& type) {
  type.field("themeEn", &Theme::themeEn)
      .field("themeFr", &Theme::themeFr)
      .field("imagePath", &Theme::imagePath)
      .field("logo", &Theme::logo)
      .field("words", &Theme::words);
}

const Word* Theme::FindWord(std::string_view text) const { return find_by_key(words, &Word::id, text); }

void LangDic::describe(Type<LangDic>& type) {
  type.field("language", &LangDic::language)
      .field("csvFile", &LangDic::csvFile)
      .field("themes", &LangDic::themes);
}

// Themes are tried in their order, so an id found in two of them gives the word of the earlier
// theme.
const Word* LangDic::FindWord(std::string_view text) const {
  for (const Theme& theme : themes) {
    if (const Word* word = theme.FindWord(text)) return word;
  }
  return nullptr;
}

bool LangDic::is_for(std::string_view language_name) const { return is_language(language, language_name); }

// The null check comes first, so a record without a language is for none, whatever the name.
bool is_language(const Language& language, std::string_view language_name) {
  return language && (language->identifier == language_name || language->name == language_name);
}

void WordVariantMedia::describe(Type<WordVariantMedia>& type) {
  type.field("wordVariantTextFr", &WordVariantMedia::wordVariantTextFr)
      .field("image", &WordVariantMedia::image)
      .field("audioClip", &WordVariantMedia::audioClip);
}

void DicoMedia::describe(Type<DicoMedia>& type) { type.field("variantMedias", &DicoMedia::variantMedias); }

const WordVariantMedia* DicoMedia::GetMediaData(std::string_view textFr) const {
  return find_by_key(variantMedias, &WordVariantMedia::wordVariantTextFr, textFr);
}

// Empty both when no row has that text and when the row names no image; a caller cannot tell the
// two apart.
std::string DicoMedia::GetImage(std::string_view textFr) const {
  const WordVariantMedia* media = GetMediaData(textFr);
  return media ? media->image : "";
}

std::string DicoMedia::GetAudio(std::string_view textFr) const {
  const WordVariantMedia* media = GetMediaData(textFr);
  return media ? media->audioClip : "";
}

}  // namespace rilobix::Pictionary
