/*
 * Paints text straight into a bitmap without the glyph atlas: each glyph is rendered by its font
 * on every call, placed by its pen position and blended pixel by pixel.
 */
#include <algorithm>
#include <cmath>

#include "engine/text/fonts.h"
#include "engine/text/text_painter.h"

namespace rilobix {
namespace {

std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

// `over` at `coverage` on top of what the picture holds, which stays opaque where it was.
void blend(Pixel& under, Pixel over, float coverage) {
  const float alpha = over.a / 255.0f * coverage;
  const auto mixed = [alpha](std::uint8_t below, std::uint8_t above) {
    // Adding 0.5 rounds, as the cast cuts off. The difference is an int and may be negative: going
    // from 200 to 100 at alpha 0.25 gives 175.
    return static_cast<std::uint8_t>(below + (above - below) * alpha + 0.5f);
  };
  under = {mixed(under.r, over.r), mixed(under.g, over.g), mixed(under.b, over.b),
           static_cast<std::uint8_t>(under.a + (255 - under.a) * alpha + 0.5f)};
}

}  // namespace

void paint_text(Bitmap& pixels, const ShapedText& text, const Arrangement& arrangement, Color color) {
  for (const ShapedGlyph& glyph : text.glyphs) {
    const Look& look = text.characters[glyph.character].look;
    const Color shown = look.color ? look.color->with_alpha(look.color->a * color.a) : color;
    const CharacterBox& box = arrangement.characters[glyph.character];
    const Vec2 pen =
        Vec2(box.leading_edge(), arrangement.rows[box.line].baseline) + glyph.offset * arrangement.scale;
    const int size = std::max(1, static_cast<int>(std::lround(look.size * arrangement.scale)));
    // The pen's whole pixel places the image, and the fraction left over goes into the rendering
    // of the glyph.
    const float left = std::floor(pen.x);
    const GlyphImage image = glyph.font->render(glyph.id, size, pen.x - left);
    const int x0 = static_cast<int>(left) + image.left;
    // Text runs y up and bitmap rows run down: height 100, the pen at 30 and a top of 12 put the
    // image's first row at 58.
    const int y0 = pixels.height() - static_cast<int>(std::lround(pen.y)) - image.top;
    const Pixel ink{channel(shown.r), channel(shown.g), channel(shown.b), 255};
    // Clips to the picture: with y0 = -3 the loop starts at image row 3, which lands on row 0.
    for (int y = std::max(0, -y0); y < image.bitmap.height() && y0 + y < pixels.height(); ++y) {
      for (int x = std::max(0, -x0); x < image.bitmap.width() && x0 + x < pixels.width(); ++x) {
        const Pixel drawn = image.bitmap.at(x, y);
        if (glyph.font->colored()) {
          blend(pixels.at(x0 + x, y0 + y), drawn, shown.a);
        } else {
          blend(pixels.at(x0 + x, y0 + y), ink, drawn.a / 255.0f * shown.a);
        }
      }
    }
  }
}

}  // namespace rilobix
