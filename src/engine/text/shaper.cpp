/*
 * Turns marked-up text into positioned glyphs and per-character widths, directions and break
 * places. ICU first marks the directions and line breaks over the whole text; then the characters
 * are grouped into runs of equal font, script, size and level, and HarfBuzz shapes each run. The
 * three libraries meet in one array of characters: ICU's offsets are translated to its indices,
 * and HarfBuzz reports clusters by them directly. The directions have to be marked before the runs
 * are formed, because the level is one of the traits that part them.
 */
#include "engine/text/shaper.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/error.h"
#include "engine/text/fonts.h"

namespace rilobix {
namespace {

using Characters = std::span<ShapedCharacter>;

constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kJoiner = 0x200D;

// The text as ICU reads it.
struct Utf16 {
  explicit Utf16(Characters characters) {
    for (const ShapedCharacter& shaped : characters) {
      // ICU counts in units, and a character above U+FFFF takes two. For an a, an emoji and a b,
      // the starts are 0, 1 and 3.
      starts.push_back(units.size());
      if (U16_LENGTH(shaped.character) == 1) {
        units += static_cast<char16_t>(shaped.character);
      } else {
        units += {U16_LEAD(shaped.character), U16_TRAIL(shaped.character)};
      }
    }
  }

  std::u16string units;
  std::vector<int> starts;  // Of each character.
};

UBiDiLevel paragraph_level(Direction direction) {
  switch (direction) {
    case Direction::left_to_right:
      return UBIDI_LTR;
    case Direction::right_to_left:
      return UBIDI_RTL;
    case Direction::from_text:
      break;
  }
  // Each paragraph then follows its first strongly directed character, and runs left to right if
  // it has none.
  return UBIDI_DEFAULT_LTR;
}

void mark_directions(Characters characters, const Utf16& text, Direction direction) {
  // Refers to the units in `text` without copying them, so it must not outlive them.
  const Owned<UBiDi, ubidi_close> bidi(ubidi_open());
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(bidi.get(), text.units.data(), text.units.size(), paragraph_level(direction), nullptr,
                &status);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    characters[i].level = ubidi_getLevelAt(bidi.get(), text.starts[i]);
    // A line feed begins a new paragraph, so the level can differ within one text and is kept for
    // each character.
    ubidi_getParagraph(bidi.get(), text.starts[i], nullptr, nullptr, &characters[i].paragraph_level, &status);
  }
}

// French sets a space inside its quotation marks, where Unicode would let a line break.
bool parts_quotation_mark(Characters characters, std::size_t i) {
  // In "« Bonjour »" this forbids a break before the closing mark and before the B, which keeps
  // both spaces on the line of their marks.
  return characters[i].character == U'»' ||
         (i >= 2 && characters[i - 1].character == ' ' && characters[i - 2].character == U'«');
}

void mark_breaks(Characters characters, const Utf16& text, UBreakIterator* breaks) {
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(breaks, text.units.data(), text.units.size(), &status);
  // Skips the boundary at 0, so the first character is not marked. Boundaries and characters both
  // ascend, and one pass matches them: in "ab cd" the next boundary is 3, the c. The one at the
  // end of the text matches no character.
  int next = ubrk_next(breaks);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (text.starts[i] != next) continue;
    characters[i].may_start_line = !parts_quotation_mark(characters, i);
    next = ubrk_next(breaks);
  }
}

// Neighbours with equal traits are shaped together. Colour is none of them, so it never parts a word.
struct RunTraits {
  const Font* font = nullptr;
  hb_script_t script = HB_SCRIPT_COMMON;
  float size = 0;
  std::uint8_t level = 0;

  bool operator==(const RunTraits&) const = default;
};

// Such a character belongs to the one before it. Looking up a font of its own could part an accent
// from its letter or a skin tone from its emoji.
bool clings_to_previous(Characters characters, std::size_t i) {
  const char32_t character = characters[i].character;
  return i > 0 && (character == kJoiner || u_hasBinaryProperty(character, UCHAR_GRAPHEME_EXTEND) ||
                   u_hasBinaryProperty(character, UCHAR_EMOJI_MODIFIER));
}

bool is_emoji(Characters characters, std::size_t i) {
  // Some characters are emoji by themselves; others, such as a heart, only with the selector after
  // them.
  return u_hasBinaryProperty(characters[i].character, UCHAR_EMOJI_PRESENTATION) ||
         (i + 1 < characters.size() && characters[i + 1].character == kEmojiSelector);
}

// Control characters take no room, except that a tab shows as a space.
char32_t shown_as(char32_t character) {
  constexpr char32_t kZeroWidthSpace = 0x200B;
  if (character == '\t') return ' ';
  // Format characters are spared because joiners among them affect shaping. Only the shaper sees
  // the replacement: line breaking still finds the line feed in the original character.
  return u_iscntrl(character) && u_charType(character) != U_FORMAT_CHAR ? kZeroWidthSpace : character;
}

RunTraits traits_at(Characters characters, std::size_t i, const RunTraits& previous, Fonts& fonts) {
  const ShapedCharacter& shaped = characters[i];
  const char32_t character = shown_as(shaped.character);
  // Size and level are the character's own even when it clings to the one before, so a change of
  // either still starts a new run.
  RunTraits traits{previous.font, previous.script, shaped.look.size, shaped.level};
  if (clings_to_previous(characters, i)) return traits;
  traits.font = &fonts.find(character, shaped.look.bold, shaped.look.italic, is_emoji(characters, i));
  const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
  // Spaces, digits and most punctuation belong to no script and continue the one before them, so
  // they do not split a sentence by themselves.
  if (script != HB_SCRIPT_COMMON) traits.script = script;
  return traits;
}

// Shapes the characters [begin, end); those around them decide how its ends join.
void shape_run(ShapedText& text, std::span<const std::uint32_t> shown, unsigned begin, unsigned end,
               const RunTraits& traits, hb_buffer_t* buffer) {
  const bool backwards = traits.level % 2 == 1;
  hb_buffer_clear_contents(buffer);
  // The whole text goes in as context, and clusters come back as indices into it, not into the
  // run.
  hb_buffer_add_codepoints(buffer, shown.data(), shown.size(), begin, end - begin);
  hb_buffer_set_direction(buffer, backwards ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, traits.script);
  // Learners should see "fi" as two letters. Ligatures that a script requires are another feature.
  const hb_feature_t no_ligatures = {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                     HB_FEATURE_GLOBAL_END};
  hb_shape(traits.font->shaper(), buffer, &no_ligatures, traits.script == HB_SCRIPT_LATIN ? 1 : 0);
  if (backwards) hb_buffer_reverse(buffer);  // Back to reading order.

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  // The font measures in units per em, so this turns its numbers into pixels.
  const float scale = traits.size / traits.font->units_per_em();
  for (unsigned i = 0; i < count;) {
    const unsigned first = glyphs[i].cluster;
    float width = 0;
    for (; i < count && glyphs[i].cluster == first; ++i) {
      const float advance = places[i].x_advance * scale;
      // Leftwards, the pen starts at the right edge of the cluster: glyphs 10 and 4 wide stand at
      // -10 and -14. Rightwards they stand at 0 and 10.
      const Vec2 pen(backwards ? -width - advance : width, 0);
      text.glyphs.push_back({traits.font, glyphs[i].codepoint, static_cast<int>(first),
                             pen + Vec2(places[i].x_offset, places[i].y_offset) * scale});
      width += advance;
    }
    // A cluster reaches to the start of the next one or the end of the run, which works only
    // because the glyphs are in reading order. Its width is shared equally: two characters joined
    // in a glyph 12 wide get 6 each.
    const auto cluster =
        std::span(text.characters).subspan(first, (i < count ? glyphs[i].cluster : end) - first);
    cluster.front().starts_cluster = true;
    for (ShapedCharacter& character : cluster) character.advance = width / cluster.size();
  }
}

}  // namespace

Direction direction_of_language(std::string_view tag) {
  std::string locale(tag);
  // ICU writes its locales with underscores: "ar-EG" becomes "ar_EG", which runs right to left.
  std::ranges::replace(locale, '-', '_');
  return uloc_isRightToLeft(locale.c_str()) ? Direction::right_to_left : Direction::left_to_right;
}

// Kept between calls, so that the buffer and the break rules are not made anew for each text. The
// fonts are only referred to and must outlive the shaper.
struct Shaper::Tools {
  Fonts& fonts;
  Owned<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
  Owned<UBreakIterator, ubrk_close> line_breaks;
};

Shaper::Shaper(Fonts& fonts) : tools_(std::make_unique<Tools>(fonts)) {
  UErrorCode status = U_ZERO_ERROR;
  tools_->line_breaks.reset(ubrk_open(UBRK_LINE, "fr", nullptr, 0, &status));
  if (U_FAILURE(status)) throw Error("the rules for line breaks are missing: {}", u_errorName(status));
}

// Defined here because destroying `tools_` needs the complete type.
Shaper::~Shaper() = default;

ShapedText Shaper::shape(std::string_view source, const TextStyle& style) {
  ++texts_shaped_;
  ShapedText text;
  std::vector<std::uint32_t> shown;
  // `shown` runs parallel to the characters, index for index, which is what lets clusters point
  // into both.
  for (const StyledCharacter& styled : parse_rich_text(source, style)) {
    text.characters.push_back({styled});
    shown.push_back(shown_as(styled.character));
  }
  if (shown.empty()) return text;

  const Utf16 utf16(text.characters);
  mark_directions(text.characters, utf16, style.direction);
  mark_breaks(text.characters, utf16, tools_->line_breaks.get());

  std::size_t begin = 0;
  RunTraits run = traits_at(text.characters, 0, {}, tools_->fonts);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    // `run` holds the traits of the character before, from which this one may inherit its font and
    // script.
    const RunTraits traits = traits_at(text.characters, i, run, tools_->fonts);
    if (traits == run) continue;
    shape_run(text, shown, begin, i, run, tools_->buffer.get());
    begin = i;
    run = traits;
  }
  // The loop shapes a run only when the next begins, so the last is still waiting.
  shape_run(text, shown, begin, shown.size(), run, tools_->buffer.get());
  return text;
}

}  // namespace rilobix
