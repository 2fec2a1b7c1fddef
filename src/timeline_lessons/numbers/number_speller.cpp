/*
 * Spells numbers and amounts in French, with the regional words for 70, 80 and 90. ToLettres
 * rounds the number into a whole part and a fraction. The whole part is cut into groups of three
 * digits, each spelled by Ecrit3Chiffres, which leaves the last two digits to Ecrire2Chiffres. The
 * fraction is read as centimes for an amount, and otherwise in thousandths, millionths and
 * billionths.
 */
#include "timeline_lessons/numbers/number_speller.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/text.h"

namespace rilobix::NombreEnLettres {
namespace {

using Words = std::vector<std::string>;

// Below this limit the whole part fits a 64-bit integer and the group words up to "billiard"
// suffice.
constexpr double kTooLarge = 1e16;
constexpr std::array jusqueSeize = {"zéro",  "un",     "deux",     "trois",  "quatre", "cinq",
                                    "six",   "sept",   "huit",     "neuf",   "dix",    "onze",
                                    "douze", "treize", "quatorze", "quinze", "seize"};

std::string dizaines(int tens, Pays country) {
  // The entries for 70 and 90 repeat those for 60 and 80, because in France the count goes on from
  // there: 75 is "soixante" and "quinze".
  constexpr std::array kFrance = {"rien",      "dix",      "vingt",    "trente",       "quarante",
                                  "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt"};
  if (tens == 7 && country != Pays::France) return "septante";
  if (tens == 8 && country == Pays::Suisse) return "huitante";
  if (tens == 9 && country != Pays::France) return "nonante";
  return kFrance.at(tens);
}

struct Rounded {
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
};

// Works on the digits that the number is written with, so that 123456789.1 has one decimal and not the noise
// of its binary form. A half goes to the even neighbour, and a fraction may carry into the units.
Rounded round_to(double number, std::size_t decimals) {
  std::array<char, 400> buffer{};
  // The last byte is held back, so the zero-filled buffer always ends the text with a null.
  std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, number, std::chars_format::fixed);
  const Words pieces = text::split(buffer.data(), ".");
  // The added zeros make sure that there are enough decimals to cut and one more to round by, even
  // for a whole number.
  const std::string digits = (pieces.size() > 1 ? pieces[1] : "") + std::string(decimals + 1, '0');
  Rounded rounded{std::stoll(pieces[0]), std::stoll(digits.substr(0, decimals))};

  const bool is_half =
      digits[decimals] == '5' && digits.find_first_not_of('0', decimals + 1) == std::string::npos;
  // With two decimals, 0.125 stays at 12 because 12 is even, while 0.375 goes from 37 to 38.
  if (is_half ? rounded.fraction % 2 == 1 : digits[decimals] >= '5') ++rounded.fraction;
  // 1.999 at two decimals rounds its 99 up to 100, which has a digit too many, and becomes 2 and
  // 0.
  if (std::to_string(rounded.fraction).size() > decimals) rounded = {rounded.whole + 1, 0};
  return rounded;
}

// "mille" does not vary, and neither do the cent and quatre-vingt before it. "million" and the group words
// after it are nouns, before which a round hundred keeps its s, as at the end of a number.
void add_whole(Words& words, std::int64_t whole, Pays country) {
  constexpr std::array kGroups = {"", "mille", "million", "milliard", "billion", "billiard"};
  if (whole == 0) words.emplace_back(jusqueSeize[0]);
  std::int64_t unit = 1'000'000'000'000'000;
  for (int group = std::ssize(kGroups) - 1; group >= 0; --group, unit /= 1000) {
    const int value = static_cast<int>(whole / unit % 1000);
    if (value == 0) continue;
    // A single thousand is "mille" without "un", but a single million is "un million". So 2001200
    // reads "deux millions mille deux cents".
    if (value > 1 || group != 1) words.push_back(Ecrit3Chiffres(value, country, group != 1));
    if (group > 0) words.push_back(std::string(kGroups[group]) + (value > 1 && group > 1 ? "s" : ""));
  }
}

// Expects nine decimals as one integer. 0.001002 arrives as 1002000 and gives "un millième deux
// millionièmes"; groups of zero are left out.
void add_billionths(Words& words, std::int64_t billionths, Pays country) {
  std::int64_t unit = 1'000'000;
  for (const std::string scale : {"millième", "millionième", "milliardième"}) {
    if (const int value = static_cast<int>(billionths / unit % 1000); value != 0) {
      words.push_back(Ecrit3Chiffres(value, country, true));
      words.push_back(value > 1 ? scale + "s" : scale);
    }
    unit /= 1000;
  }
}

}  // namespace

// Takes 0 to 99. In France 77 is "soixante-" and the words for 17, which a second call makes
// "dix-sept". 71 takes "et", but 81 and 91 take a hyphen, so 81 is handled before the general rule
// for a final one.
std::string Ecrire2Chiffres(int Nombre, Pays LePays) {
  if (Nombre <= 16) return jusqueSeize.at(Nombre);
  const int tens = Nombre / 10;
  const int units = Nombre % 10;
  const std::string tens_word = dizaines(tens, LePays);
  if (Nombre == 80 && LePays != Pays::Suisse) return tens_word + "s";
  if (Nombre == 81 && LePays != Pays::Suisse) return tens_word + "-un";
  if (LePays == Pays::France && (tens == 7 || tens == 9)) {
    return tens_word + (Nombre == 71 ? " et " : "-") + Ecrire2Chiffres(10 + units, LePays);
  }
  if (units == 0) return tens_word;
  return tens_word + (units == 1 ? " et " : "-") + jusqueSeize[units];
}

// RegleDuCent allows the plural s on a round hundred or eighty: 200 is "deux cents" with it and
// "deux cent" without, as before "mille". A value of 0 would read "zéro", so the callers skip
// empty groups.
std::string Ecrit3Chiffres(int Nombre, Pays LePays, bool RegleDuCent) {
  const int hundreds = Nombre / 100;
  const int rest = Nombre % 100;
  std::string tens = Ecrire2Chiffres(rest, LePays);
  // The test for an s spares "huitante", which has none to lose.
  if (rest == 80 && !RegleDuCent && tens.ends_with('s')) tens.pop_back();
  if (hundreds == 0) return tens;
  const std::string hundreds_word = hundreds == 1 ? "cent" : std::string(jusqueSeize.at(hundreds)) + " cent";
  if (rest != 0) return hundreds_word + " " + tens;
  return hundreds > 1 && RegleDuCent ? hundreds_word + "s" : hundreds_word;
}

std::string ToLettres(double Nombre, Pays LePays, Devise LaDevise) {
  constexpr std::array kCurrencies = {"", "€", "CHF", "$"};
  // Written as a negated comparison so that NaN, which fails every comparison, ends here too
  // instead of reaching the digit parser.
  if (!(std::abs(Nombre) < kTooLarge)) return "Nombre trop grand";

  const bool is_amount = LaDevise != Devise::Aucune;
  const Rounded number = round_to(std::abs(Nombre), is_amount ? 2 : 9);
  // What rounds to nothing reads as zero does, sign and currency included.
  if (number.whole == 0 && number.fraction == 0) return jusqueSeize[0];
  // An amount of less than one unit is its centimes alone.
  const bool only_centimes = is_amount && number.whole == 0;
  Words words;
  if (Nombre < 0) words.emplace_back("moins");
  if (!only_centimes) {
    add_whole(words, number.whole, LePays);
    if (is_amount) words.emplace_back(kCurrencies.at(static_cast<std::size_t>(LaDevise)));
  }
  // 12.5 without a currency reads "douze et cinq cents millièmes"; 0.5 as an amount reads
  // "cinquante centimes", without "et" or a currency.
  if (number.fraction != 0) {
    if (!only_centimes) words.emplace_back("et");
    if (is_amount) {
      words.push_back(Ecrire2Chiffres(static_cast<int>(number.fraction), LePays));
      words.emplace_back(number.fraction > 1 ? "centimes" : "centime");
    } else {
      add_billionths(words, number.fraction, LePays);
    }
  }
  return text::join(words, " ");
}

}  // namespace rilobix::NombreEnLettres
