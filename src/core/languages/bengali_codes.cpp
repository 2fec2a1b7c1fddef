/*
 * Fills the tables from Bengali Unicode text to font codes when a UnicodeAnsiHandler is
 * constructed. Single characters are paired by their place in two strings, while the entries that
 * need more than one character on either side are listed by hand.
 */
#include "core/languages/bengali_codes.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

void pair_up(UnicodeAnsiHandler::Table& table, std::u32string_view characters, std::u32string_view codes) {
  // `at` throws when `codes` is the shorter string, and `emplace` keeps the first code of a
  // character that comes twice.
  for (std::size_t i = 0; i < characters.size(); ++i)
    table.emplace(text::encode(characters[i]), text::encode(codes.at(i)));
}

}  // namespace

UnicodeAnsiHandler::UnicodeAnsiHandler()
    : unicode_ansi_dict{{"আ", "Av"}}, compound_dict{{"ক্ক", "°"},  {"ক্ট", "±"},         {"জ্জ", "¾"},
                                                    {"ন্ট", "›U"}, {"গ্\u200Cগ", "M&M"}, {"শু", "ï"},
                                                    {"হু", "û"}} {
  constexpr std::u32string_view kPunctuation = U".?!\":;*+-%#()<>=/{}[]',";
  pair_up(unicode_ansi_dict, U"অইঈউঊঋএঐওঔকখগঘঙচছজঝঞটঠডঢণত", U"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  pair_up(unicode_ansi_dict, U"থদধনপফবভমযরলশষসহ\u09DC\u09DD\u09DFৎ\u0982\u0983\u0981",
          U"_`abcdefghijklmnopqrstu");
  pair_up(unicode_ansi_dict, U"।$১২৩৪৫৬৭৮৯০", U"|৳1234567890");
  pair_up(unicode_ansi_dict, kPunctuation, kPunctuation);
  pair_up(left_kars_dict, U"\u09BF\u09C7\u09C8", U"w‡ˆ");
  pair_up(right_kars_dict, U"\u09BE\u09C0\u09C1\u09C2\u09C3", U"vxy~…");

  // The font's tables use ASCII letters as codes, such as "A" for "অ", so typed ones move past the
  // 8-bit range: "0" becomes U+0100, "@" U+010A and "A" U+010B.
  char32_t substitute = U'\u0100';
  for (const char ascii :
       std::string_view("0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    english_alphabet_dict.emplace(std::string(1, ascii), text::encode(substitute++));
  }
}

void KeyInput::describe(Type<KeyInput>& type) { type.field("text_field", &KeyInput::text_field); }

}  // namespace rilobix
