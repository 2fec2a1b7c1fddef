#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/languages/language_asset.h"

// The picture dictionary; see docs/dictionary.md. Its pictures and sounds are held by their asset ids, empty
// for none, so that only those that are shown get loaded.
namespace rilobix::Pictionary {

enum class Gender { None, Male, Female, Plural };

// One form of a word, such as its plural.
struct wordVariant {
  static void describe(Type<wordVariant>& type);
  bool is_verb() const;

  std::string textFr;                         // may hold marks; see marks.h
  std::vector<std::string> alternativeTexts;  // a verb's forms
  std::string id;                             // of its word
  std::string textEn;                         // in the record's language, as is the article
  std::string articleFr;
  std::string articleEN;
  Gender gender = Gender::None;
  std::string imagePath;  // as the table has it
  std::string image;
  std::string audioClip;
  std::vector<std::string> examples;
  std::string type;
};

struct Word {
  static void describe(Type<Word>& type);
  // The first of that gender, or null.
  const wordVariant* variant_of(Gender gender) const;

  std::string id;
  std::vector<wordVariant> variants;
};

struct Theme {
  static void describe(Type<Theme>& type);
  // By its id, whatever the case and the blanks around it; null when there is none.
  const Word* FindWord(std::string_view text) const;

  std::string themeEn;
  std::string themeFr;
  std::string imagePath;
  std::string logo;
  std::vector<Word> words;
};

// The dictionary for the learners of one language.
struct LangDic : Asset {
  static void describe(Type<LangDic>& type);
  const Word* FindWord(std::string_view text) const;
  // By the language's identifier or its file's name.
  bool is_for(std::string_view language_name) const;

  Language language;
  std::string csvFile;
  std::vector<Theme> themes;
};

struct WordVariantMedia {
  static void describe(Type<WordVariantMedia>& type);

  std::string wordVariantTextFr;
  std::string image;
  std::string audioClip;
};

// Pictures and sounds by French text, for the rows of a table that name none that exists.
struct DicoMedia : Asset {
  static void describe(Type<DicoMedia>& type);
  const WordVariantMedia* GetMediaData(std::string_view textFr) const;
  std::string GetImage(std::string_view textFr) const;
  std::string GetAudio(std::string_view textFr) const;

  std::vector<WordVariantMedia> variantMedias;
};

using Variants = std::vector<const wordVariant*>;

// By the language's identifier or its name.
bool is_language(const Language& language, std::string_view language_name);

// Trimmed and in lower case, as names and ids are compared.
std::string key_of(std::string_view text);

}  // namespace rilobix::Pictionary
