/*
 * Turns shaped glyphs into textured quads from the glyph atlas, after drawing the underlines
 * beneath them. PixelGrid measures how the list's transform maps text units to pixels, place()
 * picks from that the size and sub-pixel phase to render, and GlyphRun batches quads of equal page
 * and color. A glyph's character index leads to both its look and its box, so the text and the
 * arrangement must come from the same shaping.
 */
#include "engine/text/text_painter.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_state.h"

namespace rilobix {
namespace {

// Up to this size glyphs are rendered pixel for pixel; larger ones are scaled from a few sizes.
constexpr float kLargestExactSize = 96;
constexpr int kLargeSizeStep = 16;

// In ems.
constexpr float kUnderlineDrop = 0.11f;
constexpr float kUnderlineThickness = 0.06f;

// How the text's space lies on the screen's pixels.
struct PixelGrid {
  explicit PixelGrid(const DrawList& list) : origin(list.to_screen({0, 0})) {
    constexpr float kReach = 1000;  // Far enough to measure precisely.
    const Vec2 x = (list.to_screen({kReach, 0}) - origin) / kReach;
    const Vec2 y = (list.to_screen({0, kReach}) - origin) / kReach;
    density = std::max(glm::length(x), glm::length(y));
    aligned = glm::distance(x, Vec2(density, 0)) + glm::distance(y, Vec2(0, density)) < density * 1e-3f;
  }

  // These two apply one density to both axes and no turn, so they hold only where `aligned` does.
  Vec2 to_pixels(Vec2 point) const { return origin + point * density; }
  Vec2 from_pixels(Vec2 pixels) const { return (pixels - origin) / density; }

  Vec2 origin;
  float density = 0;     // Pixels to the unit.
  bool aligned = false;  // Neither turned, mirrored nor stretched.
};

// Which rendering of a glyph is drawn, and where.
struct Placement {
  int size;
  int phase;
  Vec2 origin;
  float units_per_pixel;
};

Placement place(Vec2 origin, float size, const PixelGrid& grid) {
  const float pixels = std::clamp(size * grid.density, 1.0f, float{GlyphAtlas::kLargestSize});
  // Size 50 at density 2 covers 100 pixels, is rendered at 112 and drawn at 50 / 112 units per
  // pixel, so it still covers 100 on the screen.
  const int rendered = pixels <= kLargestExactSize
                           ? static_cast<int>(pixels + 0.5f)
                           : static_cast<int>(std::ceil(pixels / kLargeSizeStep)) * kLargeSizeStep;
  if (!grid.aligned || pixels > kLargestExactSize) return {rendered, 0, origin, size / rendered};

  // Half a phase across and half a pixel up turn the flooring below into rounding. With 4 phases,
  // x = 10.3 becomes 10.425 and gives pixel 10, phase 1; x = 10.9 becomes 11.025 and gives pixel
  // 11, phase 0.
  const Vec2 on_screen = grid.to_pixels(origin) + Vec2(0.5f / GlyphAtlas::kPhases, 0.5f);
  const Vec2 whole = glm::floor(on_screen);
  const int phase = static_cast<int>((on_screen.x - whole.x) * GlyphAtlas::kPhases);
  return {rendered, phase, grid.from_pixels(whole), 1 / grid.density};
}

Color color_of(const Look& look, Color color) {
  return look.color ? look.color->with_alpha(look.color->a * color.a) : color;
}

// Gathers neighbouring glyphs of one paint, so that the list takes a word or a line as one shape.
class GlyphRun {
 public:
  explicit GlyphRun(DrawList& list, std::size_t capacity) : list_(list) { corners_.reserve(capacity * 4); }

  void add(const GlyphAtlas::Entry& entry, const Placement& placement, Color color) {
    // White leaves a colored glyph its own colors; only the fading is taken over.
    if (entry.colored) color = kWhite.with_alpha(color.a);
    if (entry.page != paint_.texture || color != paint_.color) {
      flush();
      paint_ = {entry.page, color};
    }
    const Rect quad{placement.origin + entry.quad.min * placement.units_per_pixel,
                    placement.origin + entry.quad.max * placement.units_per_pixel};
    for (const Corner& corner : corners_of(quad, entry.uv)) corners_.push_back(corner);
  }

  // Has to be called after the last add() as well, since nothing else hands over the final batch.
  void flush() {
    list_.add_quads(corners_, paint_);
    corners_.clear();
  }

 private:
  DrawList& list_;
  Paint paint_;
  std::vector<Corner> corners_;
};

void paint_underlines(DrawList& list, const ShapedText& text, const Arrangement& arrangement, Color color,
                      const PixelGrid& grid) {
  for (std::size_t i = 0; i < text.characters.size(); ++i) {
    const Look& look = text.characters[i].look;
    if (!look.underline) continue;
    const CharacterBox& box = arrangement.characters[i];
    const float size = look.size * arrangement.scale;
    const float top = arrangement.rows[box.line].baseline - size * kUnderlineDrop;
    // A whole number of pixels, at least one: size 24 at density 2 gives 2.88, which is rounded to
    // 3 pixels, or 1.5 units.
    const float thickness =
        std::max(1.0f, std::round(size * kUnderlineThickness * grid.density)) / grid.density;
    list.add_rect({{box.quad.min.x, top - thickness}, {box.quad.max.x, top}},
                  {.color = color_of(look, color)});
  }
}

}  // namespace

void paint_text(DrawList& list, const ShapedText& text, const Arrangement& arrangement, Color color) {
  const PixelGrid grid(list);
  // A density of zero, infinity or NaN would spoil the divisions by it in place() and in the
  // underlines.
  if (color.a <= 0 || !std::isnormal(grid.density)) return;
  paint_underlines(list, text, arrangement, color, grid);

  GlyphAtlas& atlas = text_state().glyph_atlas;
  GlyphRun run(list, text.glyphs.size());
  for (const ShapedGlyph& glyph : text.glyphs) {
    const Look& look = text.characters[glyph.character].look;
    const CharacterBox& box = arrangement.characters[glyph.character];
    const Vec2 pen(box.leading_edge(), arrangement.rows[box.line].baseline);
    const Placement placement =
        place(pen + glyph.offset * arrangement.scale, look.size * arrangement.scale, grid);
    const GlyphAtlas::Entry& entry = atlas.find({glyph.font, glyph.id, placement.size, placement.phase});
    if (entry.page) run.add(entry, placement, color_of(look, color));
  }
  run.flush();
}

}  // namespace rilobix
