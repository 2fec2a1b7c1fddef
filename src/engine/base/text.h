#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text. Lengths and positions count characters; a byte that is not valid UTF-8 reads as U+FFFD.
namespace rilobix::text {

bool is_valid(std::string_view text);
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view characters);
std::string encode(char32_t character);

std::size_t length(std::string_view text);
// Limited to the text, whatever the arguments.
std::string substring(std::string_view text, std::size_t start, std::size_t count = std::string::npos);
// -1 when `part` does not occur at or after `from`.
int index_of(std::string_view text, std::string_view part, std::size_t from = 0);

// Character by character, so that positions are kept.
std::string lower(std::string_view text);
std::string upper(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);
bool contains_ignoring_case(std::string_view text, std::string_view part);
// Negative, zero or positive, in the order of a French dictionary.
int collate(std::string_view a, std::string_view b);

bool is_space(char32_t character);
bool is_digit(char32_t character);
bool is_letter(char32_t character);

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string::npos;
}
std::string trim(std::string_view text);
std::string replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces, so there is always at least one.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// Accepts CRLF, a byte-order mark and a final line feed. Keeps blank lines, so line n is at index n - 1.
std::vector<std::string> lines(std::string_view text);
std::string join(std::span<const std::string> pieces, std::string_view separator);

// Whole texts only, blanks around them allowed, "." whatever the locale. Reals are finite.
std::optional<int> parse_int(std::string_view text);
std::optional<float> parse_float(std::string_view text);
std::optional<double> parse_double(std::string_view text);

// `; did you mean "options"?` when one of `known` is close to `unknown`, else nothing.
std::string suggestion(std::string_view unknown, std::span<const std::string> known);

}  // namespace rilobix::text
