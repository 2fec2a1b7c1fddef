/*
 * Checks the small building blocks on their edge cases: text, patterns, dates, angles, YAML values
 * and digests. Each test is a table of plain calls with no shared state. Most pair input that is
 * just acceptable with input that must be refused, either by an empty result, as the parsers do,
 * or by a thrown error, as Regex and Node do.
 */
#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/math.h"
#include "engine/base/node.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(text::length("Noël"), 4u);
  // Each accented letter takes two bytes in UTF-8, so a count of bytes would give 6. A length
  // beyond the end, as in the next call, is cut to what is there.
  EXPECT_EQ(text::index_of("été déjà", "déjà"), 4);
  EXPECT_EQ(text::substring("été déjà", 4, 99), "déjà");
  EXPECT_EQ(text::lower("ÉCOLE Œ"), "école œ");
  EXPECT_TRUE(text::contains_ignoring_case("Goto_Dialogue ÉTÉ", "dialogue été"));
  EXPECT_FALSE(text::contains_ignoring_case("M1_MenuScene", "menuscène"));
  EXPECT_EQ(text::trim("\u00a0 où \n"), "où");
  EXPECT_EQ(text::decode("a\xC3"), U"a\uFFFD");
  // By code point, é comes after f; collation sorts it as an e.
  EXPECT_LT(text::collate("école", "fête"), 0);
  // The byte order mark and the carriage return are dropped and the empty line is kept, but the
  // final line break does not start another line.
  EXPECT_THAT(text::lines("\xEF\xBB\xBFun\r\n\ndeux\n"), ElementsAre("un", "", "deux"));
}

TEST(Text, ReadsOnlyWholeFiniteNumbers) {
  EXPECT_EQ(text::parse_int(" +12 "), 12);
  EXPECT_EQ(text::parse_float("-1.5e1"), -15.0f);
  // 1e99 is well formed but too large for a float. Likewise the integer below exceeds
  // 2,147,483,647.
  for (const char* bad : {"", "1,5", "12x", "nan", "inf", "+-1", "1e99"})
    EXPECT_FALSE(text::parse_float(bad)) << bad;
  EXPECT_FALSE(text::parse_int("3000000000"));
}

TEST(Regex, FindsByCharacterAndRefusesBadOrRunawayPatterns) {
  const auto matches = Regex("(é)t").find_all("😀 été étang");
  ASSERT_EQ(matches.size(), 2u);
  // The emoji counts as one character, which puts the second match at 6; counted in UTF-16 units
  // it would be 7.
  EXPECT_EQ(matches[1].index, 6u);
  EXPECT_THAT(matches[1].groups, ElementsAre("ét", "é"));
  // Unescaped, a-c would be a range that takes the b too, and the bracket would close the set
  // early.
  EXPECT_EQ(Regex("[" + Regex::escape("a-c]") + "]").replace_all("abc-]", ""), "b");
  EXPECT_ANY_THROW(Regex("(a"));
  // Nested repeats can split sixty letters in exponentially many ways before the search fails, so
  // the match must give up with an error.
  EXPECT_ANY_THROW(Regex("(a+)+b").found_in(std::string(60, 'a')));
}

TEST(DateTime, RoundTripsAndRefusesImpossibleDates) {
  constexpr std::string_view kPattern = "dd-MM-yyyy HH:mm:ss";
  EXPECT_EQ(DateTime().format(kPattern), "01-01-0001 00:00:00");
  // A tick is 100 ns: 719,162 days from the year 1 to 1970, at 864,000,000,000 ticks a day.
  EXPECT_EQ(DateTime::from_civil(1970, 1, 1).ticks, 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::parse("29-02-2024 23:59:59", kPattern)->plus_seconds(1).format(kPattern),
            "01-03-2024 00:00:00");
  for (const char* bad :
       {"29-02-2023 10:00:00", "01-01-2023 24:00:00", "1-1-2023 10:00:00", "+1-01-2023 10:00:00"}) {
    EXPECT_FALSE(DateTime::parse(bad, kPattern)) << bad;
  }
  EXPECT_FALSE(DateTime::parse("05-06", "dd-dd"));
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vec3 angles = to_euler(from_euler({20, 200, -30}));
  EXPECT_NEAR(angles.x, 20, 1e-3);
  EXPECT_NEAR(angles.y, 200, 1e-3);
  // -30 comes back as 330, the same angle counted from 0 to 360.
  EXPECT_NEAR(angles.z, 330, 1e-3);
}

// A list of `items` values under an anchor, and `aliases` copies of it, each of which copies the list itself
// and its items: a wide file, where no alias copies much but all of them together do.
std::string aliases_of_one_anchor(int items, int aliases) {
  std::string yaml = "anchor: &list [x";
  // The first item is already in the text, so the loop starts at 1, as does the one for aliases.
  // 999 items and their list make 1000 values a copy: 100 aliases reach the bound exactly, and 101
  // pass it.
  for (int item = 1; item < items; ++item) yaml += ", x";
  yaml += "]\ncopies: [*list";
  for (int alias = 1; alias < aliases; ++alias) yaml += ", *list";
  return yaml + "]\n";
}

TEST(Node, RefusesAValueOrAliasesJustBeyondTheirBound) {
  // 65,536 bytes. One byte more is reported as 65 KB, rounded up, so that the message does not
  // claim 64 KB against a bound of 64.
  constexpr std::size_t kLongest = 64 << 10;
  const struct {
    std::string yaml;
    const char* refusal;  // null where the file is read
  } cases[] = {
      {"text: " + std::string(kLongest, 'x'), nullptr},
      {"text: " + std::string(kLongest + 1, 'x'),
       "File.yaml:1: a value may hold 64 KB, and this one holds 65 KB"},
      {aliases_of_one_anchor(999, 100), nullptr},  // 100,000 values copied in all
      {aliases_of_one_anchor(999, 101), "File.yaml:2: the aliases copy more than 100000 values"},
  };
  for (const auto& [yaml, refusal] : cases) {
    const auto parse = [&] { return Node::parse(yaml, "File.yaml"); };
    if (refusal) {
      EXPECT_THAT(parse, ThrowsMessage<Error>(HasSubstr(refusal)));
    } else {
      EXPECT_TRUE(parse().is_map()) << yaml.size();
    }
  }
}

// The digest library is loaded at the first digest; the answers are those that the standard gives.
TEST(Digest, GivesTheStandardAnswers) {
  EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace rilobix
