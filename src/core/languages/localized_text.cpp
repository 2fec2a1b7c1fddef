#include "core/languages/localized_text.h"

#include "core/languages/language_registry.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

std::optional<std::string> wanted_line(std::string_view whole, const std::string& number_or_title) {
  const std::vector<std::string> lines = text::lines(whole);
  if (const auto number = text::parse_int(number_or_title)) {
    return *number >= 1 && *number <= std::ssize(lines) ? std::optional(lines[*number - 1]) : std::nullopt;
  }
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
  if (const auto label = object().get<Label>()) label->set_text(CheckForCorrectLanguage());
}

std::string LocalizedText::CheckForCorrectLanguage() const {
  if (txtToParse) {
    if (auto line = wanted_line(LanguageRegistry::CheckForCorrectLanguage(txtToParse)->text, lineToRead))
      return *line;
  }
  for (const LanguageString& entry : language) {
    if (entry.language == LanguageSettings::actualLanguage()) return entry.thisString;
  }
  return language.empty() ? "" : language.front().thisString;
}

}  // namespace rilobix
