#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// In the dictionary's French, silent letters stand in square brackets and a liaison in parentheses:
// "le(s [h]ô)tel[s]".
namespace rilobix::Pictionary {

struct MarkStyle {
  Color silent_color;
  Color liaison_color;
  int silent_size = 0;
};

std::string RemoveFontStyleChars(std::string_view text);

// Without marks and other special characters, but for those of `exceptions`. Every French letter stays.
std::string letters_of(std::string_view text, std::vector<std::string> exceptions = {});

// As it is shown while the marks are off.
std::string hide_marks(std::string_view text);
// Rich text: silent letters small and in their colour, liaisons underlined in theirs.
std::string show_marks(std::string_view text, const MarkStyle& style);

}  // namespace rilobix::Pictionary
