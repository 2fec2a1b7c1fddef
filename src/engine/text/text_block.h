#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/text/text_style.h"

namespace rilobix {

class Bitmap;
class DrawList;

// Where one character of a text lies, in the space of the text's box.
struct CharacterBox {
  char32_t character = 0;
  // Its place in the text as given, counted in characters, tags included.
  int source_index = 0;
  int line = 0;
  // As wide as its advance and as high as its line.
  Rect quad;
  bool right_to_left = false;

  float leading_edge() const { return right_to_left ? quad.max.x : quad.min.x; }
  float trailing_edge() const { return right_to_left ? quad.min.x : quad.max.x; }
};

// A UTF-8 text laid out in a box, y up. Setting what is already set costs nothing, and the work is put off
// until a result is asked for: a new box or alignment only breaks the lines again, it does not shape again.
// Invalid UTF-8 shows as replacement characters. Needs no GL context.
class TextBlock {
 public:
  TextBlock();
  TextBlock(TextBlock&&) noexcept;
  TextBlock& operator=(TextBlock&&) noexcept;
  ~TextBlock();

  const std::string& text() const;
  void set_text(std::string_view text);
  const TextStyle& style() const;
  void set_style(const TextStyle& style);
  void set_box(const Rect& box);

  // At the style's full size, whatever the box: the width without wrapping, and the height within `width`.
  // An empty text is one line high.
  float preferred_width() const;
  float preferred_height(float width) const;

  // The style's size, or what best fit has made of it.
  float fitted_size() const;
  int line_count() const;
  // In the order of the text, blanks and line feeds included, tags left out. Valid until the next change.
  std::span<const CharacterBox> characters() const;

  // The caret before the character `index` (after the last for their count): no width, the line's height.
  Rect caret(int index) const;
  // The caret position nearest to a point.
  int caret_index_at(Vec2 point) const;

  // Adds the glyphs under the list's transform, rendered for the size that they have on the screen. A color
  // tag replaces `color`, but is still faded by its alpha. Text that overflows the box is drawn too.
  void draw(DrawList& list, Color color) const;
  // Blends the glyphs into pixels, a unit to a pixel, for a window that has no GL context: the box's space
  // has its origin at the picture's bottom-left corner. Underlines are left out.
  void draw(Bitmap& pixels, Color color) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rilobix
