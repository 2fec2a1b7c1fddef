#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace rilobix {

class Label;

// The codes of a legacy 8-bit Bengali font, by the Unicode text that they stand for.
struct UnicodeAnsiHandler {
  using Table = std::map<std::string, std::string>;

  UnicodeAnsiHandler();

  Table unicode_ansi_dict;  // letters, signs, digits and punctuation
  Table compound_dict;      // conjuncts: only 7 of the font's 78 are known
  // The vowel signs written before and after their consonant.
  Table left_kars_dict, right_kars_dict;
  // Moves ASCII letters and digits out of the font's way.
  Table english_alphabet_dict;
};

// What has been typed so far.
struct TextManager {
  std::string current_text;
  std::string last_word;
};

// Holds what typing in that font needs.
class KeyInput : public Component {
 public:
  Ref<Label> text_field;
  UnicodeAnsiHandler unicode_ansi_handler;
  TextManager textManager;

  static void describe(Type<KeyInput>& type);
};

}  // namespace rilobix
