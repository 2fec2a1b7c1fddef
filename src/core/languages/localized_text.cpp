/*
 * Picks the text that a label shows in the current language and writes it with the matching
 * direction. A line of the translated text file comes first, then the entries stored on the
 * component. The language travels with the text, since a fallback may be written in another one
 * than the current.
 */
#include "core/languages/localized_text.h"

#include "core/languages/label_translator.h"
#include "core/languages/language_registry.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

std::optional<std::string> wanted_line(std::string_view whole, const std::string& number_or_title) {
  const std::vector<std::string> lines = text::lines(whole);
  // A value that parses as a number is never tried as a title. "3" gives lines[2], while "0" or a
  // number past the end gives nothing.
  if (const auto number = text::parse_int(number_or_title)) {
    return *number >= 1 && *number <= std::ssize(lines) ? std::optional(lines[*number - 1]) : std::nullopt;
  }
  // Stops before the last line, which has no line after it to return. For "intro", the line under
  // the first one containing "[title=intro]" is returned.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (text::contains(lines[i], "[title=" + number_or_title + "]")) return lines[i + 1];
  }
  return std::nullopt;
}

}  // namespace

void LanguageString::describe(Type<LanguageString>& type) {
  type.field("language", &LanguageString::language).field("thisString", &LanguageString::thisString);
}

void LocalizedText::describe(Type<LocalizedText>& type) {
  type.field("language", &LocalizedText::language)
      .field("txtToParse", &LocalizedText::txtToParse)
      .field("lineToRead", &LocalizedText::lineToRead)
      .operation("ChangeCurrentTextToActualLanguage", &LocalizedText::ChangeCurrentTextToActualLanguage);
}

void LocalizedText::ChangeCurrentTextToActualLanguage() {
  if (const auto label = object().get<Label>()) {
    const Translated shown = shown_text();
    show_in(*label, shown.text, shown.language);
  }
}

std::string LocalizedText::CheckForCorrectLanguage() const { return shown_text().text; }

Translated LocalizedText::shown_text() const {
  const Language actual = LanguageSettings::actualLanguage();
  if (txtToParse) {
    const auto translated = LanguageRegistry::CheckForCorrectLanguage(txtToParse);
    // Getting the same asset back means that no other version was found, so the line reads in the
    // default language's direction. A missing line falls through to the entries below.
    if (auto line = wanted_line(translated->text, lineToRead))
      return {*line, translated == txtToParse ? LanguageSettings::defaultLanguage() : actual};
  }
  for (const LanguageString& entry : language) {
    if (entry.language == actual) return {entry.thisString, entry.language};
  }
  // With no entries the result is an empty text without a language.
  if (language.empty()) return {};
  return {language.front().thisString, language.front().language};
}

}  // namespace rilobix
