/*
 * Breaks shaped text into lines and gives each character its rectangle in a box. Lines are cut and
 * measured in reading order at the unscaled size; only when they are placed are their characters
 * put in visual order and multiplied by the scale. Best fit runs the same line breaking on boxes
 * of different sizes, so the text is shaped once whatever scale comes out. Heights and positions
 * have y pointing up, so rows are stacked downwards from the top edge.
 */
#include "engine/text/line_layout.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace rilobix {
namespace {

// In ems, and the same for every font, so that a word in another script does not push lines apart.
constexpr float kAscent = 0.96f;
constexpr float kLineHeight = 1.25f;

// A box made as wide as its text must hold it, whatever the rounding.
constexpr float kSlack = 0.01f;

bool is_blank(char32_t character) {
  return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// The line that starts at `begin`, not yet measured. It takes at least one cluster.
Line take_line(std::span<const ShapedCharacter> characters, int begin, float width) {
  const int count = characters.size();
  // `word` and `cluster` are the latest places where the line could end, at a word or, failing
  // that, inside one. While either equals `begin` it is no use, as the line would be empty.
  int word = begin;
  int cluster = begin;
  float taken = 0;
  for (int i = begin; i < count; ++i) {
    const ShapedCharacter& shaped = characters[i];
    if (shaped.character == '\n') return {begin, i + 1};
    if (shaped.starts_cluster) cluster = i;
    if (shaped.starts_cluster && shaped.may_start_line) word = i;
    taken += shaped.advance;
    // Blanks may overflow, so only a visible character ends the line. With a width of 50 and 12
    // for each character, "ab cd" reaches 60 at the d, and the line ends before the c, keeping the
    // space.
    if (taken <= width + kSlack || is_blank(shaped.character)) continue;
    if (word > begin) return {begin, word};
    if (cluster > begin) return {.begin = begin, .end = cluster, .breaks_word = true};
  }
  return {begin, count};
}

void measure(Line& line, std::span<const ShapedCharacter> characters) {
  // Going backwards, blanks count as trailing until the first visible character. With advances 10,
  // 10 and 5, "ab " has a width of 20 and 5 of blanks.
  bool trailing = true;
  for (int i = line.end; i-- > line.begin;) {
    trailing = trailing && is_blank(characters[i].character);
    (trailing ? line.blanks_width : line.width) += characters[i].advance;
    line.size = std::max(line.size, characters[i].look.size);
  }
}

bool fits(const ShapedText& text, const TextStyle& style, Vec2 room) {
  const std::vector<Line> lines = break_lines(text, style, room.x);
  // A broken word counts as too wide although its pieces fit, so that best fit shrinks the text
  // before it cuts words.
  const auto too_wide = [&](const Line& line) { return line.breaks_word || line.width > room.x + kSlack; };
  return height_of(lines, style) <= room.y + kSlack && std::ranges::none_of(lines, too_wide);
}

// Shrinking the text is the same as growing its box, which needs no new shaping.
float best_fit_scale(const ShapedText& text, const TextStyle& style, Vec2 room) {
  if (!style.best_fit || style.size <= style.min_size || fits(text, style, room)) return 1;
  // Halves the range until it is at most a quarter of a pixel: from 20 to 40 takes seven tries.
  // The lower end is never tested, so the smallest size is the answer even when the text overflows
  // at it.
  float small = std::max(style.min_size, 1.0f);
  for (float large = style.size; large - small > 0.25f;) {
    const float size = (small + large) / 2;
    (fits(text, style, room * style.size / size) ? small : large) = size;
  }
  return small / style.size;
}

// The share of the spare room that goes before the text.
template <class Align>
float lead_share(Align align) {
  // Uses the number of the enumerator: 0 puts no spare room before the text, 1 half and 2 all of
  // it. The order in the enum therefore matters.
  return static_cast<int>(align) * 0.5f;
}

// Lays out the characters of the row that is about to be added, widening it from its left edge.
void place_characters(std::span<const ShapedCharacter> characters, Arrangement::Row& row,
                      Arrangement& result) {
  std::vector<UBiDiLevel> levels;
  for (int i = row.begin; i < row.end; ++i) levels.push_back(characters[i].level);
  // Blanks at the end of a line take the direction of the paragraph, so they go to its far end and
  // not into the middle of the visible text.
  for (int i = row.end; i-- > row.begin && is_blank(characters[i].character);) {
    levels[i - row.begin] = characters[i].paragraph_level;
  }
  std::vector<std::int32_t> left_to_right(levels.size());
  // Gives the logical offset for each visual place: levels 0, 1, 1 become 0, 2, 1. It works on one
  // line at a time, so it has to follow line breaking.
  ubidi_reorderVisual(levels.data(), levels.size(), left_to_right.data());

  for (const int offset : left_to_right) {
    const ShapedCharacter& shaped = characters[row.begin + offset];
    const Vec2 low(row.bounds.max.x, row.bounds.min.y);
    row.bounds.max.x += shaped.advance * result.scale;
    result.characters[row.begin + offset] = {.character = shaped.character,
                                             .source_index = shaped.source_index,
                                             .line = static_cast<int>(result.rows.size()),
                                             .quad = {low, row.bounds.max},
                                             .right_to_left = levels[offset] % 2 == 1};
  }
}

}  // namespace

std::vector<Line> break_lines(const ShapedText& text, const TextStyle& style, float width) {
  const int count = text.characters.size();
  std::vector<Line> lines;
  // Ends because each line takes at least one character.
  for (int begin = 0; begin < count; begin = lines.back().end) {
    lines.push_back(take_line(text.characters, begin, style.wrap ? width : INFINITY));
    measure(lines.back(), text.characters);
  }
  if (count == 0 || text.characters.back().character == '\n') {
    lines.push_back({.begin = count, .end = count, .size = style.size});
  }
  return lines;
}

float height_of(const std::vector<Line>& lines, const TextStyle& style) {
  float height = 0;
  // Spacing counts between lines and not after the last. Two lines of size 20 with a spacing of
  // 1.5 take 37.5 + 25 = 62.5.
  for (const Line& line : lines)
    height += line.size * kLineHeight * (&line == &lines.back() ? 1 : style.line_spacing);
  return height;
}

Arrangement arrange(const ShapedText& text, const TextStyle& style, const Rect& box) {
  const float scale = best_fit_scale(text, style, box.size());
  const std::vector<Line> lines = break_lines(text, style, box.width() / scale);
  Arrangement result{.scale = scale, .characters = std::vector<CharacterBox>(text.characters.size())};

  float top = box.max.y - (box.height() - height_of(lines, style) * scale) * lead_share(style.vertical);
  for (const Line& line : lines) {
    // In a right-to-left paragraph the trailing blanks lie at the left end of the row. The row
    // starts earlier by their width, so that the visible text is what gets aligned: with 5 of
    // blanks at the left edge of the box, they take -5 to 0.
    float left = box.min.x + (box.width() - line.width * scale) * lead_share(style.horizontal);
    if (line.begin < line.end && text.characters[line.begin].paragraph_level == 1)
      left -= line.blanks_width * scale;
    const float size = line.size * scale;
    Arrangement::Row row{
        line.begin, line.end, top - size * kAscent, {{left, top - size * kLineHeight}, {left, top}}};
    // Must come before the row is added, because the number of rows so far is the line number
    // given to its characters.
    place_characters(text.characters, row, result);
    result.rows.push_back(row);
    top -= size * kLineHeight * style.line_spacing;
  }
  return result;
}

}  // namespace rilobix
