#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/text/rich_text.h"

namespace rilobix {

class Font;
class Fonts;

// Lengths are in canvas units, at the size that the style asks for.
struct ShapedCharacter : StyledCharacter {
  // Characters that are drawn as one (a ligature, a letter and its accents) share its width evenly.
  float advance = 0;
  bool starts_cluster = false;
  bool may_start_line = false;
  // Embedding levels of the Unicode bidirectional algorithm: odd ones run from right to left.
  std::uint8_t level = 0;
  std::uint8_t paragraph_level = 0;
};

struct ShapedGlyph {
  const Font* font = nullptr;
  unsigned id = 0;
  // The first character of its cluster, and the way from that character's leading edge on the baseline.
  int character = 0;
  Vec2 offset;
};

// A text turned into glyphs, but not yet broken into lines. It must not outlive the app's fonts.
struct ShapedText {
  std::vector<ShapedCharacter> characters;
  std::vector<ShapedGlyph> glyphs;
};

// Chooses among the fonts, joins letters and finds directions and break points.
class Shaper {
 public:
  explicit Shaper(Fonts& fonts);
  ~Shaper();

  ShapedText shape(std::string_view text, const TextStyle& style);
  // How often `shape` has run, which shows whether unchanged text is left alone.
  int texts_shaped() const { return texts_shaped_; }

 private:
  struct Tools;
  std::unique_ptr<Tools> tools_;
  int texts_shaped_ = 0;
};

}  // namespace rilobix
