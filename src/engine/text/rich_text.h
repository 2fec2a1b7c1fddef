#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/text/text_style.h"

namespace rilobix {

// What the style and the tags around a character make of it.
struct Look {
  float size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<Color> color;
};

struct StyledCharacter {
  char32_t character = 0;
  int source_index = 0;
  Look look;
};

// Obeys <b>, <i>, <u>, <color=#rrggbb> or a colour's name, and <size=30>, <size=+4> or <size=150%>, each up
// to its closing tag or the end of the text. Anything else between angle brackets is text.
std::vector<StyledCharacter> parse_rich_text(std::string_view text, const TextStyle& style);

// The text without the tags that a rich text obeys.
std::string strip_tags(std::string_view text);

}  // namespace rilobix
