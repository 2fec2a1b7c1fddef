/*
 * Matches a speech reply against accepted wordings by splitting both and passing each part through
 * clean_spoken, so that case and punctuation do not keep equal answers apart.
 */
#include "core/speech/spoken_answer.h"

#include "core/helpers/sequences.h"
#include "core/helpers/text_cleaning.h"
#include "engine/base/text.h"
#include "engine/device/android.h"

namespace rilobix {
namespace {

std::vector<std::string> cleaned_parts(std::string_view whole, std::string_view separator) {
  std::vector<std::string> parts = text::split(whole, separator);
  for (std::string& part : parts) part = clean_spoken(part);
  return parts;
}

}  // namespace

std::string clean_spoken(std::string_view text) {
  return text::trim(Extensions::RemovePunctuation(Extensions::RemoveSpecialCharacters(text::lower(text))));
}

std::vector<std::string> heard_alternatives(std::string_view reply) {
  return cleaned_parts(reply, android::kAlternativeSeparator);
}

bool is_accepted(std::string_view reply, std::string_view wordings) {
  std::vector<std::string> forms = cleaned_parts(wordings, ";");
  // Done after cleaning, since a wording such as "?" becomes empty only there; left in, it could
  // match an alternative that also cleans to nothing.
  std::erase(forms, "");
  return Extensions::ContainsAny(heard_alternatives(reply), forms);
}

}  // namespace rilobix
