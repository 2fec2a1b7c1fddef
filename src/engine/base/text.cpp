/*
 * Works on UTF-8 text, with positions counted in characters and ICU for the Unicode rules.
 * Positions come from walking the text through next(), which takes a malformed sequence as one
 * character, so length(), substring() and index_of() agree with decode(). Replacement and line
 * reading build on split(), and number parsing on trim(). Apart from a collator made at first use,
 * nothing is kept between calls.
 */
#include "engine/base/text.h"

#include <fmt/core.h>
#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <numeric>

#include "engine/base/error.h"

namespace rilobix::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Moves `at` past one character; negative when the bytes there are not valid.
UChar32 next(std::string_view text, std::size_t& at) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  UChar32 character = 0;
  // Callers make sure that `at` is below the size, as U8_NEXT reads the first byte without a
  // check. A character cut off by the end of the text gives a negative result.
  U8_NEXT(bytes, at, text.size(), character);
  return character;
}

std::size_t byte_offset(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  // Stops at the end of the text, so too large an offset gives the size and not an error.
  for (; characters > 0 && at < text.size(); --characters) next(text, at);
  return at;
}

void append(std::string& text, UChar32 character) {
  // U8_APPEND_UNSAFE checks nothing, so this line must leave a value that UTF-8 can hold. Negative
  // ones stand for malformed bytes, or for a char32_t too large for UChar32.
  if (character < 0 || character > 0x10FFFF || U_IS_SURROGATE(character)) character = kReplacement;
  char bytes[U8_MAX_LENGTH];
  std::size_t size = 0;
  U8_APPEND_UNSAFE(bytes, size, character);
  text.append(bytes, size);
}

std::string mapped(std::string_view text, UChar32 (*map)(UChar32)) {
  std::string result;
  result.reserve(text.size());
  // One character gives one character, so "ß" stays as it is in upper().
  for (std::size_t at = 0; at < text.size();) append(result, map(next(text, at)));
  return result;
}

template <class Number>
std::optional<Number> parse_number(std::string_view text) {
  const std::string trimmed = trim(text);
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // from_chars takes no leading plus, so it is skipped. In "+-5" it stays, and the parse fails
  // instead of giving -5.
  if (trimmed.starts_with('+') && !trimmed.starts_with("+-")) ++first;
  Number value{};
  const auto [end, failure] = std::from_chars(first, last, value);
  // Refuses leftovers as in "12px", numbers out of range, and the "inf" and "nan" that from_chars
  // accepts.
  if (failure != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Counts the single-byte insertions, removals and replacements that turn `a` into `b`, with one
// row of the usual table: row[j] is the distance from the part of `a` read so far to the first j
// bytes of `b`. For "cat" and "cart" it is 1.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const char letter : a) {
    std::size_t diagonal = row[0]++;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replaced = diagonal + (letter != b[j - 1]);
      diagonal = row[j];
      row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row.back();
}

}  // namespace

bool is_valid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (next(text, at) < 0) return false;
  }
  return true;
}

std::u32string decode(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const UChar32 character = next(text, at);
    characters += character < 0 ? kReplacement : static_cast<char32_t>(character);
  }
  return characters;
}

std::string encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) append(text, static_cast<UChar32>(character));
  return text;
}

std::string encode(char32_t character) { return encode(std::u32string_view(&character, 1)); }

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) next(text, at);
  return count;
}

std::string substring(std::string_view text, std::size_t start, std::size_t count) {
  text.remove_prefix(byte_offset(text, start));
  return std::string(text.substr(0, byte_offset(text, count)));
}

int index_of(std::string_view text, std::string_view part, std::size_t from) {
  const std::size_t found = text.find(part, byte_offset(text, from));
  // The byte position turns back into characters: "t" in "été" is at byte 2, index 1.
  return found == std::string::npos ? -1 : static_cast<int>(length(text.substr(0, found)));
}

std::string lower(std::string_view text) { return mapped(text, u_tolower); }
std::string upper(std::string_view text) { return mapped(text, u_toupper); }
bool equal_ignoring_case(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

bool contains_ignoring_case(std::string_view text, std::string_view part) {
  return contains(lower(text), lower(part));
}

int collate(std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  // Made once. Its order puts "é" beside "e", where comparing bytes would put it after "z".
  static const std::unique_ptr<icu::Collator> french(
      icu::Collator::createInstance(icu::Locale::getFrench(), status));
  if (!french) throw Error("the French collation rules are not installed");
  return french->compareUTF8(a, b, status);
}

bool is_space(char32_t character) { return u_isUWhiteSpace(static_cast<UChar32>(character)); }
bool is_digit(char32_t character) { return u_isdigit(static_cast<UChar32>(character)); }
bool is_letter(char32_t character) { return u_isalpha(static_cast<UChar32>(character)); }

std::string trim(std::string_view text) {
  // Set so that blank or empty text leaves `first` at or above `end`. For " b c " they become 1
  // and 4, and the inner space stays.
  std::size_t first = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    if (u_isUWhiteSpace(next(text, at))) continue;
    first = std::min(first, start);
    end = at;
  }
  return first < end ? std::string(text.substr(first, end - first)) : std::string();
}

std::string replace(std::string_view text, std::string_view from, std::string_view to) {
  // What is put in is not searched again: replacing "a" by "aa" in "aa" gives "aaaa".
  return join(split(text, from), to);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 without end, so the text then comes back as one piece.
  while (!separator.empty()) {
    const std::size_t found = text.find(separator);
    if (found == std::string::npos) break;
    pieces.emplace_back(text.substr(0, found));
    text.remove_prefix(found + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> lines(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> result = split(text, "\n");
  // split() returns at least one piece, so back() exists. "a\n" gives one line, "a\n\n" two, and
  // empty text none.
  if (result.back().empty()) result.pop_back();
  for (std::string& line : result) {
    if (line.ends_with('\r')) line.pop_back();
  }
  return result;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
  std::string result;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) result += separator;
    result += pieces[i];
  }
  return result;
}

std::optional<int> parse_int(std::string_view text) { return parse_number<int>(text); }
std::optional<float> parse_float(std::string_view text) { return parse_number<float>(text); }
std::optional<double> parse_double(std::string_view text) { return parse_number<double>(text); }

std::string suggestion(std::string_view unknown, std::span<const std::string> known) {
  const std::string* best = nullptr;
  // The limit grows with the word: 4 bytes allow up to 2 edits, 9 bytes up to 4. A later candidate
  // must be strictly closer, so the first of equals wins.
  std::size_t best_distance = unknown.size() / 3 + 2;
  for (const std::string& candidate : known) {
    const std::size_t distance = edit_distance(lower(unknown), lower(candidate));
    if (distance < best_distance) {
      best = &candidate;
      best_distance = distance;
    }
  }
  return best ? fmt::format("; did you mean \"{}\"?", *best) : "";
}

}  // namespace rilobix::text
