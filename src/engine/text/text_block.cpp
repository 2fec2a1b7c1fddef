/*
 * Lays out a text lazily in two cached stages, shaping and then arrangement, and answers
 * measuring, caret and drawing calls from them. The setters only drop the stages that a change
 * makes stale; the next query rebuilds them through shaped() and arranged(). Since an arrangement
 * is made from a shaping, whoever drops the shaping must drop the arrangement too.
 */
#include "engine/text/text_block.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "engine/text/line_layout.h"
#include "engine/text/text_painter.h"
#include "engine/text/text_state.h"

namespace rilobix {
namespace {

// Must list each style field that shaping depends on: set_style keeps the old shaping when these
// are equal, so a field left out would leave stale glyphs.
auto what_shaping_reads(const TextStyle& style) {
  return std::tuple(style.size, style.bold, style.italic, style.underline, style.rich, style.direction);
}

}  // namespace

struct TextBlock::State {
  const ShapedText& shaped() {
    if (!shaping) shaping = text_state().shaper.shape(text, style);
    return *shaping;
  }

  const Arrangement& arranged() {
    if (!arrangement) arrangement = arrange(shaped(), style, box);
    return *arrangement;
  }

  std::string text;
  TextStyle style;
  Rect box;
  std::optional<ShapedText> shaping;
  std::optional<Arrangement> arrangement;
};

TextBlock::TextBlock() : state_(std::make_unique<State>()) {}
// A moved-from block has no state, so it may only be assigned to or destroyed.
TextBlock::TextBlock(TextBlock&&) noexcept = default;
TextBlock& TextBlock::operator=(TextBlock&&) noexcept = default;
TextBlock::~TextBlock() = default;

const std::string& TextBlock::text() const { return state_->text; }

void TextBlock::set_text(std::string_view text) {
  if (text == state_->text) return;
  state_->text = text;
  state_->shaping.reset();
  state_->arrangement.reset();
}

const TextStyle& TextBlock::style() const { return state_->style; }

void TextBlock::set_style(const TextStyle& style) {
  if (style == state_->style) return;
  if (what_shaping_reads(style) != what_shaping_reads(state_->style)) state_->shaping.reset();
  state_->style = style;
  state_->arrangement.reset();
}

void TextBlock::set_box(const Rect& box) {
  if (box == state_->box) return;
  state_->box = box;
  state_->arrangement.reset();
}

float TextBlock::preferred_width() const {
  float width = 0;
  // Unlimited width leaves only the text's own line breaks. Blanks at a line's end are added, as
  // the line's width leaves them out.
  for (const Line& line : break_lines(state_->shaped(), style(), INFINITY)) {
    width = std::max(width, line.width + line.blanks_width);
  }
  return width;
}

float TextBlock::preferred_height(float width) const {
  return height_of(break_lines(state_->shaped(), style(), width), style());
}

float TextBlock::fitted_size() const { return style().size * state_->arranged().scale; }

int TextBlock::line_count() const { return state_->arranged().rows.size(); }

std::span<const CharacterBox> TextBlock::characters() const { return state_->arranged().characters; }

Rect TextBlock::caret(int index) const {
  const auto boxes = characters();
  const auto upright = [](const Rect& line, float x) { return Rect{{x, line.min.y}, {x, line.max.y}}; };
  index = std::max(index, 0);
  if (index < std::ssize(boxes)) return upright(boxes[index].quad, boxes[index].leading_edge());
  // Past the last character there is no box to ask, so the last row serves; an empty row has no
  // trailing edge to take.
  const Arrangement::Row& last = state_->arranged().rows.back();
  return last.begin == last.end ? last.bounds : upright(last.bounds, boxes.back().trailing_edge());
}

int TextBlock::caret_index_at(Vec2 point) const {
  const auto& rows = state_->arranged().rows;
  // Takes the first row whose bottom is at or below the point: with bottoms at 20, 10 and 0, y =
  // 12 gives the second row. The last row is left out of the search and so catches points below
  // everything.
  const auto row =
      std::find_if(rows.begin(), rows.end() - 1, [&](auto& row) { return point.y >= row.bounds.min.y; });
  // The position after a line's last character shows on the next line.
  const int last = row == rows.end() - 1 ? row->end : row->end - 1;
  const auto& shaped = state_->shaped().characters;
  const auto distance = [&](int index) { return std::abs(caret(index).min.x - point.x); };
  int nearest = row->begin;
  for (int index = row->begin + 1; index <= last; ++index) {
    // An index equal to the character count is a valid caret position but has no entry in
    // `shaped`. On a tie the earlier position stays.
    const bool inside_cluster = index < std::ssize(shaped) && !shaped[index].starts_cluster;
    if (!inside_cluster && distance(index) < distance(nearest)) nearest = index;
  }
  return nearest;
}

void TextBlock::draw(DrawList& list, Color color) const {
  paint_text(list, state_->shaped(), state_->arranged(), color);
}

void TextBlock::draw(Bitmap& pixels, Color color) const {
  paint_text(pixels, state_->shaped(), state_->arranged(), color);
}

}  // namespace rilobix
