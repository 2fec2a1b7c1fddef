#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Matching is exact and positions count characters.
namespace rilobix::Extensions {

bool ContainsAny(std::string_view whole, const std::vector<std::string>& parts);
// The earliest position of any of them, or -1.
int IndexOfAny(std::string_view whole, const std::vector<std::string>& parts);
// Left to right, not overlapping.
std::vector<int> AllIndexesOf(std::string_view whole, std::string_view part);
// Grouped by part, not ordered by position.
std::vector<std::pair<int, std::string>> AllMatchesOfAny(std::string_view whole,
                                                         const std::vector<std::string>& parts);

std::string GetDigitsOnly(std::string_view whole);
// 0 for an empty text. Throws for one without digits, or with too many.
int GetDigitsOnlyAsInt(std::string_view whole);

// Without anything between "<" and ">".
std::string GetCleanText(std::string_view whole);
// Keeps Latin letters, digits, blank ' _ . -, most French accented letters (but not ë ï ü ä ö æ) and the
// characters of `exceptions`.
std::string RemoveSpecialCharacters(std::string_view whole, const std::vector<std::string>& exceptions = {});
// ASCII punctuation but for brackets, braces, backslash, bar and tilde.
std::string RemovePunctuation(std::string_view whole);

}  // namespace rilobix::Extensions
