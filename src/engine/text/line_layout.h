#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/text/shaper.h"
#include "engine/text/text_block.h"

namespace rilobix {

// The characters [begin, end) of a shaped text.
struct Line {
  int begin = 0;
  int end = 0;
  // Without the blanks at its end, which may hang out of the box.
  float width = 0;
  float blanks_width = 0;
  // Of its largest character.
  float size = 0;
  bool breaks_word = false;
};

// There is always a line, and an empty one after a final line feed. Lines wrap only if the style says so.
std::vector<Line> break_lines(const ShapedText& text, const TextStyle& style, float width);
float height_of(const std::vector<Line>& lines, const TextStyle& style);

// A shaped text placed in a box.
struct Arrangement {
  struct Row {
    int begin = 0;
    int end = 0;
    float baseline = 0;
    // From the bottom to the top of the line, around its characters.
    Rect bounds;
  };

  // What best fit has multiplied every size by.
  float scale = 1;
  std::vector<Row> rows;
  std::vector<CharacterBox> characters;
};

Arrangement arrange(const ShapedText& text, const TextStyle& style, const Rect& box);

}  // namespace rilobix
