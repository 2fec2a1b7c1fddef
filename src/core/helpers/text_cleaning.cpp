/*
 * Searches UTF-8 text and strips characters from it. The searches that give positions look for
 * bytes and convert each hit to a count of characters. The removals go through `without`, which
 * decodes first so that a multi-byte character is kept or dropped whole; tags are cut out by a
 * regular expression instead.
 */
#include "core/helpers/text_cleaning.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

std::string without(std::string_view whole, auto is_removed) {
  std::u32string characters = text::decode(whole);
  std::erase_if(characters, is_removed);
  return text::encode(characters);
}

bool has(std::u32string_view set, char32_t character) {
  return set.find(character) != std::u32string_view::npos;
}

}  // namespace

bool Extensions::ContainsAny(std::string_view whole, const std::vector<std::string>& parts) {
  return std::ranges::any_of(parts, [&](const std::string& part) { return text::contains(whole, part); });
}

int Extensions::IndexOfAny(std::string_view whole, const std::vector<std::string>& parts) {
  // The size stands for "not found": an absent part gives npos, which is larger, so `min` ignores
  // it. In "éa" the part "a" is at byte 2 and gives position 1.
  std::size_t earliest = whole.size();
  for (const std::string& part : parts) earliest = std::min(earliest, whole.find(part));
  return earliest == whole.size() ? -1 : static_cast<int>(text::length(whole.substr(0, earliest)));
}

std::vector<int> Extensions::AllIndexesOf(std::string_view whole, std::string_view part) {
  std::vector<int> starts;
  std::size_t position = 0;
  // An empty part would be found at 0 for ever without shortening `whole`, so the loop ends at
  // once for it.
  for (std::size_t found = whole.find(part); !part.empty() && found != std::string::npos;
       found = whole.find(part)) {
    starts.push_back(static_cast<int>(position + text::length(whole.substr(0, found))));
    // `position` counts the characters already cut off, because the next `found` is relative to
    // what remains: "aaaa" with "aa" gives 0, then 2.
    position = starts.back() + text::length(part);
    whole.remove_prefix(found + part.size());
  }
  return starts;
}

std::vector<std::pair<int, std::string>> Extensions::AllMatchesOfAny(std::string_view whole,
                                                                     const std::vector<std::string>& parts) {
  std::vector<std::pair<int, std::string>> matches;
  for (const std::string& part : parts) {
    for (const int start : AllIndexesOf(whole, part)) matches.emplace_back(start, part);
  }
  return matches;
}

std::string Extensions::GetDigitsOnly(std::string_view whole) {
  return without(whole, [](char32_t character) { return !text::is_digit(character); });
}

int Extensions::GetDigitsOnlyAsInt(std::string_view whole) {
  // This has to come before the parse, which fails without digits: "abc" throws, while "a1b2"
  // gives 12 and "-5" gives 5.
  if (whole.empty()) return 0;
  const auto number = text::parse_int(GetDigitsOnly(whole));
  if (!number) throw Error("the digits of \"{}\" do not make a number", whole);
  return *number;
}

std::string Extensions::GetCleanText(std::string_view whole) {
  // The lazy match stops at the first ">", so "<b>Hi</b>" leaves "Hi"; a greedy one would take the
  // whole text.
  static const Regex kTag("<.*?>");
  return kTag.replace_all(whole, "");
}

std::string Extensions::RemoveSpecialCharacters(std::string_view whole,
                                                const std::vector<std::string>& exceptions) {
  constexpr std::u32string_view kKept =
      U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 'îàéèçùûœâêôÂÊÎÔÛÄËÏÖÜÀÆÇÉÈŒÙ0123456789_.-";
  // The exceptions count character by character: "ab" keeps each "a" and each "b", not just the
  // pair.
  const std::u32string also_kept = text::decode(text::join(exceptions, ""));
  return without(whole,
                 [&](char32_t character) { return !has(kKept, character) && !has(also_kept, character); });
}

std::string Extensions::RemovePunctuation(std::string_view whole) {
  return without(whole, [](char32_t character) { return has(U"!\"#$%&'()*+,-./:;<=>?@^_`", character); });
}

}  // namespace rilobix
