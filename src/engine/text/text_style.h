#pragma once

#include <string_view>

namespace rilobix {

enum class HorizontalAlign { kLeft, kCenter, kRight };
// The direction of each paragraph: from its first letter that has one, or fixed, as the language of a text
// decides. A Latin name at the start of an Arabic line leaves the line reading from the right.
enum class Direction { from_text, left_to_right, right_to_left };

// That of a language named by its tag, such as "ar-TU" or "fr": right to left for the scripts so written.
Direction direction_of_language(std::string_view tag);
enum class VerticalAlign { kTop, kMiddle, kBottom };

// Everything but the colour that decides how a text looks. Sizes are in canvas units.
struct TextStyle {
  float size = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // Whether the tags color, size, b, i and u are obeyed or shown as they stand.
  bool rich = true;

  HorizontalAlign horizontal = HorizontalAlign::kLeft;
  VerticalAlign vertical = VerticalAlign::kTop;
  Direction direction = Direction::from_text;
  bool wrap = true;
  // Multiplies the distance between lines.
  float line_spacing = 1;
  // Shrinks the text, down to `min_size`, until it fits its box with no word broken.
  bool best_fit = false;
  float min_size = 10;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace rilobix
