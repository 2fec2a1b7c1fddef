/*
 * Wraps ICU's regular expressions for UTF-8 text. The constructor compiles the pattern once,
 * copies of a Regex share it, and each search or replacement makes a matcher of its own with a
 * time limit. Text is converted to UTF-16 for ICU and results back to UTF-8, and a search that
 * fails throws through check().
 */
#include "engine/base/regex.h"

#include <unicode/regex.h>

#include <cctype>

#include "engine/base/error.h"

namespace rilobix {
namespace {

// In ICU's match steps, each of the order of a millisecond.
constexpr int kTimeLimit = 500;

std::string to_utf8(const icu::UnicodeString& text) {
  std::string result;
  return text.toUTF8String(result);
}

void check(UErrorCode status) {
  if (U_FAILURE(status)) throw Error("a regular expression failed: {}", u_errorName(status));
}

}  // namespace

struct Regex::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;

  // The matcher reads `text` for as long as it lives.
  std::unique_ptr<icu::RegexMatcher> matcher(const icu::UnicodeString& text) const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> result(pattern->matcher(text, status));
    check(status);
    result->setTimeLimit(kTimeLimit, status);
    return result;
  }
};

Regex::Regex(std::string_view pattern, Case letter_case) {
  UErrorCode status = U_ZERO_ERROR;
  auto compiled = std::make_shared<Compiled>();
  compiled->pattern.reset(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern),
                                 letter_case == Case::ignored ? UREGEX_CASE_INSENSITIVE : 0, status));
  if (U_FAILURE(status)) throw Error("\"{}\" is not a valid regular expression", pattern);
  compiled_ = std::move(compiled);
}

std::string Regex::escape(std::string_view literal) {
  std::string result;
  for (const char byte : literal) {
    // The cast matters: ispunct is undefined for negative values, which bytes above 127 have where
    // char is signed. "a-b" becomes "a\-b".
    if (byte == ' ' || std::ispunct(static_cast<unsigned char>(byte))) result += '\\';
    result += byte;
  }
  return result;
}

std::optional<Regex::Match> Regex::find(std::string_view text) const {
  std::vector<Match> matches = search(text, 1);
  if (matches.empty()) return std::nullopt;
  return std::move(matches.front());
}

std::vector<Regex::Match> Regex::find_all(std::string_view text) const { return search(text, SIZE_MAX); }

std::vector<Regex::Match> Regex::search(std::string_view text, std::size_t limit) const {
  const auto subject = icu::UnicodeString::fromUTF8(text);
  const auto matcher = compiled_->matcher(subject);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<Match> matches;
  int counted_units = 0;
  std::size_t characters = 0;
  while (matches.size() < limit && matcher->find(status)) {
    const int start = matcher->start(status);
    // ICU counts in UTF-16 units, Match::index in characters. Counting goes on from the last
    // match, so the text is walked once. In "😀a" the "a" starts at unit 2 and gets index 1.
    characters += static_cast<std::size_t>(subject.countChar32(counted_units, start - counted_units));
    counted_units = start;
    Match& match = matches.emplace_back();
    match.index = characters;
    for (int group = 0; group <= matcher->groupCount(); ++group) {
      // A group that took no part gives an empty string: (a)|(b) on "b" yields "b", "", "b".
      match.groups.push_back(to_utf8(matcher->group(group, status)));
    }
  }
  // find() also returns false when it fails, as at the time limit; without this a search cut short
  // would look finished.
  check(status);
  return matches;
}

std::string Regex::replace_all(std::string_view text, std::string_view replacement) const {
  const auto subject = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  const auto result =
      compiled_->matcher(subject)->replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
  // Throws for a bad replacement too, such as $3 where the pattern has one group.
  check(status);
  return to_utf8(result);
}

}  // namespace rilobix
