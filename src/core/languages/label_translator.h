#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/languages/language_asset.h"
#include "engine/scene/component.h"

namespace rilobix {

struct Expression {
  Language lang;
  std::string expression;
};

// One label in several languages. Languages are the same when their identifiers are, blanks and case aside.
// In a scene file it maps the names of language records to texts, the authored one first:
// `{fr-FR: Suivant, en-GB: Next}`. "ar" stands for all its dialects, and a first entry `key` for an authored
// text that is in no language.
// A text and the language that it is written in: none for one that the dictionary does not know.
struct Translated {
  std::string text;
  Language language;
};

struct Translation {
  std::string orgExpression;
  std::vector<Expression> expressions;

  bool HasExpression(std::string_view label, const Language& language) const;
  std::optional<std::string> FindExpression(const Language& language) const;
};

namespace Extensions {

// Empty when there is no translation.
std::string FindTranslationForAnyLanguage(std::span<const Translation> dictionary,
                                          const Expression& expression, const Language& target);

}  // namespace Extensions

// Rewrites the labels of the loaded scenes. A label is found by its text in the default language only, so one
// that was translated stays in that language. A TranslatedLabel remembers its authored text and asks
// `authored_text_in` instead.
class LabelsTranslotor : public Component {
 public:
  // The first one that was created.
  static Ref<LabelsTranslotor> self();

  void Init();
  void TranslateCurrentScene(Language target);
  // A text authored in the default language, or an entry's key, as it reads in `target`; in the default
  // language where the entry lacks `target`, and as it was authored where no entry has it.
  std::string authored_text_in(std::string_view authored, const Language& target) const;
  // The same, with the language that it came out in.
  Translated translated(std::string_view authored, const Language& target) const;

  Language defaultLanguage;  // in which the labels are authored
  Language actualLanguage;   // the last target of TranslateCurrentScene
  std::vector<Translation> dictionnary;

  static void describe(Type<LabelsTranslotor>& type);

 private:
  void on_create() override;
};

// A text authored for the dictionary, or its key, in the learner's language; as it stands without a
// translator.
Translated in_current_language(std::string_view authored);
// The same in the language of that name, or in the current one when there is no such language.
Translated in_language(std::string_view authored, std::string_view language);

// Whether a dictionary entry keyed `key`, such as "fr-FR" or "ar", is in the language whose record is named
// `record`, or is at that path: "ar" stands for all its dialects, "ar-TU" among them.
bool is_entry_in(std::string_view key, std::string_view record);

// A row of the dictionary as its file has it, in a language named as its record is, such as "ar-TU".
struct Wording {
  std::string text;
  std::string language;  // the entry's key, such as "ar"
};
// The rows keyed `keys`, such as "course_already_open", of the course's dictionary: each in `language` (a
// record's name or path) or, where a row lacks it or it is empty, in the language that the dictionary is
// authored in. It reads the dictionary's file and loads nothing, so that a start that ends before any scene
// can still speak to the learner. Throws when the file or a row is missing.
std::vector<Wording> dictionary_rows(std::span<const std::string_view> keys, std::string_view language);

// The text with a mark of its language's direction at the start of each line, for what takes a plain string,
// such as a toast, and would otherwise read each line in the direction of its first letter.
std::string with_direction_marks(const Translated& text);

}  // namespace rilobix
