/*
 * Checks the spelling of numbers in French against tables written by hand and then against ICU.
 * The tables cover signs, decimals, currencies and the plural s of vingt and cent, with their
 * variants by country. The comparison with ICU covers whole numbers only, in three countries,
 * after both sides are brought to a common spelling.
 */
#include "timeline_lessons/numbers/number_speller.h"

#include <gtest/gtest.h>
#include <unicode/rbnf.h>

#include <limits>
#include <random>

#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

using NombreEnLettres::ToLettres;

TEST(NumberSpeller, WritesSignsDecimalsAndAmounts) {
  // Without a currency, decimals are read in groups of three, and empty groups are skipped: 12.5
  // has 500 thousandths, and 2.001000001 has one thousandth and one milliardth. Amounts are
  // rounded to cents, so 4.996 becomes 5, and the exact half in 2.125 goes to 12 cents. An amount
  // below one unit names only its cents. The sign goes when the rounded value is zero, as for
  // -0.004. Near 2e9 a double is off by up to about 1.2e-7, and that error must not be spelt after
  // the 0.1.
  const std::tuple<double, Devise, const char*> cases[] = {
      {-3, Devise::Aucune, "moins trois"},
      {-0.5, Devise::Aucune, "moins zéro et cinq cents millièmes"},
      {-1e-12, Devise::Aucune, "zéro"},
      {0, Devise::Euro, "zéro"},
      {0.004, Devise::Euro, "zéro"},
      {-0.004, Devise::Euro, "zéro"},
      {-0.5, Devise::Euro, "moins cinquante centimes"},
      {0.5, Devise::Euro, "cinquante centimes"},
      {0.014, Devise::Dollar, "un centime"},
      {-0.996, Devise::FrancSuisse, "moins un CHF"},
      {1001, Devise::Aucune, "mille un"},
      {2'000'001, Devise::Aucune, "deux millions un"},
      {171, Devise::Aucune, "cent soixante et onze"},
      {1e15, Devise::Aucune, "un billiard"},
      {12.5, Devise::Aucune, "douze et cinq cents millièmes"},
      {2.2, Devise::Aucune, "deux et deux cents millièmes"},
      {0.08, Devise::Aucune, "zéro et quatre-vingts millièmes"},
      {0.000123, Devise::Aucune, "zéro et cent vingt-trois millionièmes"},
      {0.00028, Devise::Aucune, "zéro et deux cent quatre-vingts millionièmes"},
      {2.001000001, Devise::Aucune, "deux et un millième un milliardième"},
      {2e9 + 0.1, Devise::Aucune, "deux milliards et cent millièmes"},
      {2.9999999999, Devise::Aucune, "trois"},
      {12.29, Devise::Euro, "douze € et vingt-neuf centimes"},
      {1, Devise::Euro, "un €"},
      {1001.8, Devise::Euro, "mille un € et quatre-vingts centimes"},
      {-80'000, Devise::Euro, "moins quatre-vingt mille €"},
      {2.125, Devise::Dollar, "deux $ et douze centimes"},
      {-1.01, Devise::Dollar, "moins un $ et un centime"},
      {4.996, Devise::FrancSuisse, "cinq CHF"},
      {-1e16, Devise::Aucune, "Nombre trop grand"},
      {std::numeric_limits<double>::infinity(), Devise::Euro, "Nombre trop grand"},
      {std::numeric_limits<double>::quiet_NaN(), Devise::Aucune, "Nombre trop grand"}};
  for (const auto& [number, currency, words] : cases)
    EXPECT_EQ(ToLettres(number, Pays::France, currency), words) << number;
}

// Vingt and cent take their s when they end a number or come before a noun (million and above), never
// before "mille", which does not vary.
TEST(NumberSpeller, AgreesVingtAndCentWithWhatFollows) {
  // In 280'280 the same 280 appears twice: without an s before "mille", and with one at the end. A
  // lone cent takes no s even before a noun, as in "cent millions". Belgium says septante and
  // nonante but keeps quatre-vingts; Switzerland says huitante.
  const std::tuple<double, Pays, const char*> cases[] = {
      {80, Pays::France, "quatre-vingts"},
      {80'000, Pays::France, "quatre-vingt mille"},
      {80'000, Pays::Belgique, "quatre-vingt mille"},
      {80'000, Pays::Suisse, "huitante mille"},
      {280'000, Pays::France, "deux cent quatre-vingt mille"},
      {180'080, Pays::France, "cent quatre-vingt mille quatre-vingts"},
      {80'000'000, Pays::France, "quatre-vingts millions"},
      {80'000'000, Pays::Belgique, "quatre-vingts millions"},
      {280'000'000, Pays::France, "deux cent quatre-vingts millions"},
      {200, Pays::France, "deux cents"},
      {200'000, Pays::France, "deux cent mille"},
      {200'000'000, Pays::France, "deux cents millions"},
      {200'000'200, Pays::France, "deux cents millions deux cents"},
      {100'000'000, Pays::France, "cent millions"},
      {300'000'000'000, Pays::Suisse, "trois cents milliards"},
      {2e14, Pays::Belgique, "deux cents billions"},
      {9e14, Pays::France, "neuf cents billions"},
      {4e15, Pays::France, "quatre billiards"},
      {280'280, Pays::France, "deux cent quatre-vingt mille deux cent quatre-vingts"},
      {1'000'000, Pays::France, "un million"},
      {2'000'000'000, Pays::France, "deux milliards"},
      {1'080'000'000, Pays::France, "un milliard quatre-vingts millions"},
      {71'000, Pays::France, "soixante et onze mille"},
      {71'000, Pays::Belgique, "septante et un mille"},
      {81'000'000, Pays::Suisse, "huitante et un millions"},
      {99'000, Pays::Belgique, "nonante-neuf mille"}};
  for (const auto& [number, country, words] : cases) EXPECT_EQ(ToLettres(number, country), words) << number;
}

// ICU hyphenates as the 1990 reform does, where the course keeps its blanks, so hyphens read as blanks on
// both sides. ICU also drops the s of a round hundred, and in France that of quatre-vingts, before the nouns
// from million to billiard, and in Belgium writes "quatre-vingts mille": the reference is mended there, and
// our own words are compared letter for letter.
std::string icu_in_traditional_spelling(const std::string& words) {
  // Matches once the hyphens are blanks: "deux cent millions" becomes "deux cents millions". A
  // cent without a multiplier is not matched and stays as it is. Built once, because the function
  // runs for thousands of numbers.
  static const Regex kRoundBeforeNoun(
      "((?:deux|trois|quatre|cinq|six|sept|huit|neuf) cent|quatre vingt) ([mb]illi)");
  const std::string blanks = text::replace(text::replace(words, "-", " "), "vingts mille", "vingt mille");
  return kRoundBeforeNoun.replace_all(blanks, "$1s $2");
}

TEST(NumberSpeller, AgreesWithIcuOnWholeNumbers) {
  std::vector<std::int64_t> numbers;
  for (int small = 0; small <= 2100; ++small) numbers.push_back(small);
  // The fixed seed gives the same numbers in each run, so a failure can be repeated.
  std::mt19937_64 dice(1);
  for (std::int64_t limit = 10'000; limit <= 1'000'000'000'000'000; limit *= 10) {
    for (int i = 0; i < 100; ++i) numbers.push_back(static_cast<std::int64_t>(dice() % limit));
    // Round multiples reach the rules for the plural s, which random numbers seldom do: a limit of
    // 10'000 adds 80'000, 280'000 and 180'080 among others.
    numbers.insert(numbers.end(), {limit, 2 * limit, 8 * limit, 28 * limit, 18 * limit + 80, limit + 1});
  }
  // From 1e16 on the speller answers "Nombre trop grand". This drops 28 and 18 times the last
  // limit, but keeps 8e15.
  std::erase_if(numbers, [](std::int64_t number) { return number >= 10'000'000'000'000'000; });
  for (const auto& [country, locale] :
       {std::pair(Pays::France, "fr"), {Pays::Belgique, "fr_BE"}, {Pays::Suisse, "fr_CH"}}) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::RuleBasedNumberFormat reference(icu::URBNF_SPELLOUT, locale, status);
    // The formatter may only be used once its construction has succeeded.
    ASSERT_TRUE(U_SUCCESS(status));
    for (const std::int64_t number : numbers) {
      icu::UnicodeString spelt;
      std::string expected;
      reference.format(number, spelt).toUTF8String(expected);
      // The numbers left are at most 8e15, below 2 to the power of 53, so the cast to double is
      // exact. The first mismatch ends the test, since one broken rule would otherwise report a
      // great many numbers.
      ASSERT_EQ(text::replace(ToLettres(static_cast<double>(number), country), "-", " "),
                icu_in_traditional_spelling(expected))
          << locale << " " << number;
    }
  }
}

}  // namespace
}  // namespace rilobix
