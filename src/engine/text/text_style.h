#pragma once

namespace rilobix {

enum class HorizontalAlign { kLeft, kCenter, kRight };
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
  bool wrap = true;
  // Multiplies the distance between lines.
  float line_spacing = 1;
  // Shrinks the text, down to `min_size`, until it fits its box with no word broken.
  bool best_fit = false;
  float min_size = 10;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace rilobix
