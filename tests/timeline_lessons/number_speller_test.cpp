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
  const std::tuple<double, Devise, const char*> cases[] = {
      {-3, Devise::Aucune, "moins  trois"},
      {1001, Devise::Aucune, "mille un "},
      {171, Devise::Aucune, "cent soixante et onze"},
      {280'280, Devise::Aucune, "deux cent quatre-vingts mille deux cent quatre-vingts"},
      {200'000'200, Devise::Aucune, "deux cent millions deux cents"},
      {1e15, Devise::Aucune, "un billiard"},
      {12.5, Devise::Aucune, "douze et cinq cent millièmes"},
      {0.000123, Devise::Aucune, "zéro et cent vingt-trois millionièmes"},
      {2.001000001, Devise::Aucune, "deux et un millième un milliardième"},
      {2e9 + 0.1, Devise::Aucune, "deux milliards et cent millièmes"},
      {2.9999999999, Devise::Aucune, "trois"},
      {12.29, Devise::Euro, "douze € et vingt-neuf centimes"},
      {2.125, Devise::Dollar, "deux $ et douze centimes"},
      {4.996, Devise::FrancSuisse, "cinq CHF"},
      {-1e16, Devise::Aucune, "Nombre trop grand"},
      {std::numeric_limits<double>::infinity(), Devise::Euro, "Nombre trop grand"},
      {std::numeric_limits<double>::quiet_NaN(), Devise::Aucune, "Nombre trop grand"}};
  for (const auto& [number, currency, words] : cases)
    EXPECT_EQ(ToLettres(number, Pays::France, currency), words);
}

// Evens out only where the course's spelling is its own: blanks around "et", "quatre-vingt-" followed by a
// unit in Belgium, "quatre-vingts" before a group word, and the blank after a last group of one.
std::string comparable(const std::string& words, Pays country) {
  static const Regex kPluralBeforeGroup("quatre-vingts (mill|bill)");
  std::string even = text::replace(text::trim(words), "-et-", " et ");
  if (country == Pays::Belgique) even = text::replace(even, "quatre-vingt-", "quatre-vingt ");
  return kPluralBeforeGroup.replace_all(even, "quatre-vingt $1");
}

TEST(NumberSpeller, AgreesWithIcuOnWholeNumbers) {
  std::vector<std::int64_t> numbers;
  for (int small = 0; small <= 2100; ++small) numbers.push_back(small);
  std::mt19937_64 dice(1);
  for (std::int64_t limit = 10'000; limit <= 1'000'000'000'000'000; limit *= 10) {
    for (int i = 0; i < 100; ++i) numbers.push_back(static_cast<std::int64_t>(dice() % limit));
    numbers.insert(numbers.end(), {limit, 2 * limit, 8 * limit});
  }
  for (const auto& [country, locale] :
       {std::pair(Pays::France, "fr"), {Pays::Belgique, "fr_BE"}, {Pays::Suisse, "fr_CH"}}) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::RuleBasedNumberFormat reference(icu::URBNF_SPELLOUT, locale, status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (const std::int64_t number : numbers) {
      icu::UnicodeString spelt;
      std::string expected;
      reference.format(number, spelt).toUTF8String(expected);
      ASSERT_EQ(comparable(ToLettres(static_cast<double>(number), country), country),
                comparable(expected, country))
          << locale;
    }
  }
}

}  // namespace
}  // namespace rilobix
