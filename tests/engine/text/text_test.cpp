/*
 * Checks text on its way from markup to pixels. parse_rich_text() splits tagged text into styled
 * characters, TextBlock wraps them and places them in a box, and the shaper and glyph atlas behind
 * text_state() supply the glyphs that draw() puts into a DrawList or a Bitmap. Widths are measured
 * with width_of() rather than written down, while heights rest on a line of 30 units at the
 * default size. Boxes count y upwards, so the first line of a box 200 high lies from 170 to 200.
 */
#include "engine/base/text.h"

#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gmock/gmock.h>

#include "../render/drawing_fixture.h"
#include "engine/render/bitmap.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/shaper.h"
#include "engine/text/text_block.h"
#include "engine/text/text_state.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using Typesetting = DrawingFixture;

TextBlock laid_out(std::string_view text, const TextStyle& style = {}, Vec2 size = {1000, 200}) {
  TextBlock block;
  block.set_text(text);
  block.set_style(style);
  block.set_box({{0, 0}, size});
  return block;
}

float width_of(std::string_view text) { return laid_out(text).preferred_width(); }

std::vector<std::string> lines_of(const TextBlock& block) {
  // Sized by line_count() and not by the characters, so that an empty last line shows as "". A
  // newline belongs to the line it ends.
  std::vector<std::string> lines(block.line_count());
  for (const CharacterBox& box : block.characters()) lines[box.line] += text::encode(box.character);
  return lines;
}

TEST(RichText, TagsNestAndAnythingElseIsText) {
  const auto styled = parse_rich_text(
      "<b>é<COLOR=#ff0000>b</b><color='blue'><size=200%>c</color></size>d</color></i><size=+6><u>e",
      {.size = 20});
  ASSERT_EQ(styled.size(), 5u);
  EXPECT_TRUE(styled[1].look.bold && !styled[2].look.bold);
  // Counted in characters of the source, not bytes: 3 for <b>, 1 for é and 15 for the colour tag
  // put b at 19.
  EXPECT_EQ(styled[1].source_index, 19);
  // </color> closes blue although the size was opened after it, so d is red again while c had 200%
  // of 20, or 40. The stray </i> vanishes without becoming text, and +6 makes the last letter 26.
  EXPECT_EQ(styled[2].look.color, kBlue);
  EXPECT_EQ(styled[2].look.size, 40);
  EXPECT_EQ(styled[3].look.color, kRed);
  EXPECT_EQ(styled[4].look.color, std::nullopt);
  EXPECT_EQ(styled[4].look.size, 26);

  for (const char* plain : {"1 < 2 > 0", "<br>", "<color=#12>", "<size=big>", "<b", "<>", "</>"}) {
    EXPECT_EQ(strip_tags(plain), plain);
  }
  EXPECT_EQ(parse_rich_text("<b>", {.rich = false}).size(), 3u);
}

TEST_F(Typesetting, WrapsBetweenWordsAndInsideOnlyThoseTooLong) {
  const auto wrapped = [](std::string_view text, std::string_view room) {
    return lines_of(laid_out(text, {}, {width_of(room), 500}));
  };
  // The space at the break hangs past the edge: the room is only as wide as "un deux" without it.
  EXPECT_THAT(wrapped("un deux trois", "un deux"), ElementsAre("un deux ", "trois"));
  EXPECT_THAT(wrapped("oooooo", "oooo"), ElementsAre("oooo", "oo"));
  EXPECT_THAT(wrapped("a\n\nb\n", "long"), ElementsAre("a\n", "\n", "b\n", ""));
  // The mark stays with its word, so both move down although "bonjour" alone would fit.
  EXPECT_THAT(wrapped("dis bonjour !", "dis bonjour"), ElementsAre("dis ", "bonjour !"));
  EXPECT_THAT(wrapped("dis « bon »", "dis « bon"), ElementsAre("dis ", "« bon »"));
  // With no room at all a line still takes one letter, together with its accent.
  EXPECT_THAT(wrapped("e\u0301e\u0301", ""), ElementsAre("e\u0301", "e\u0301"));
  EXPECT_EQ(laid_out("un deux trois", {.wrap = false}, {10, 10}).line_count(), 1);
}

TEST_F(Typesetting, AlignsInItsBoxAndKnowsItsHeight) {
  const float width = width_of("oui");
  const auto start = [](HorizontalAlign horizontal, VerticalAlign vertical) {
    return laid_out("oui", {.horizontal = horizontal, .vertical = vertical}).characters()[0].quad.min;
  };
  EXPECT_EQ(start(HorizontalAlign::kLeft, VerticalAlign::kTop), Vec2(0, 170));
  EXPECT_EQ(start(HorizontalAlign::kCenter, VerticalAlign::kMiddle), Vec2(500 - width / 2, 85));
  EXPECT_EQ(start(HorizontalAlign::kRight, VerticalAlign::kBottom), Vec2(1000 - width, 0));
  EXPECT_EQ(laid_out("").preferred_height(0), 30);
  // Two lines take 30 + 2 * 30 = 90 and not 120: the spacing stretches the step from one line to
  // the next.
  EXPECT_EQ(laid_out("oui oui", {.line_spacing = 2}).preferred_height(width), 90);
}

TEST_F(Typesetting, BestFitTakesTheLargestSizeThatBreaksNoWord) {
  const TextStyle style{.best_fit = true, .min_size = 8};
  const float width = width_of("anticonstitutionnel");
  EXPECT_EQ(laid_out("anticonstitutionnel", style).fitted_size(), 24);
  const TextBlock narrow = laid_out("anticonstitutionnel", style, {width * 0.6f, 200});
  // Width goes with size, so 0.6 of the room gives 24 * 0.6 = 14.4. Below, two lines in 30 units
  // get 15 each, half the usual height, so 12; a box without room falls back to min_size.
  EXPECT_NEAR(narrow.fitted_size(), 24 * 0.6, 0.3);
  EXPECT_EQ(narrow.line_count(), 1);
  EXPECT_NEAR(laid_out("a\nb", style, {500, 30}).fitted_size(), 12, 0.3);
  EXPECT_EQ(laid_out("anticonstitutionnel", style, {0, 0}).fitted_size(), 8);
}

TEST_F(Typesetting, ArabicRunsFromTheRightAroundItsNumbers) {
  const TextBlock block = laid_out("درس 12 هنا");
  std::vector<int> from_left = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Sorts the character indices by their left edges. The words run from the right, so 9 comes
  // first, but the digits 4 and 5 keep their order.
  std::ranges::sort(from_left, {}, [&](int i) { return block.characters()[i].quad.min.x; });
  EXPECT_THAT(from_left, ElementsAre(9, 8, 7, 6, 4, 5, 3, 2, 1, 0));
  EXPECT_GT(block.caret(0).min.x, block.caret(10).min.x);
}

// A line takes its direction from its language where it has one, and else from its first letter.
TEST_F(Typesetting, ALineReadsInTheDirectionOfItsLanguageWhateverItsFirstLetter) {
  struct Case {
    const char* language;  // none: the text's own
    const char* text;
    bool from_the_right;
  };
  // Only the first entry spells out Case: the list takes its element type from it, since bare
  // braces have none.
  for (const auto& [language, text, from_the_right] : {
           Case{"ar-TU", "Rilo: مرحبا", true},
           {"ar", "ليلى تقرأ", true},
           {"ar-AL", "12 درسًا", true},
           {"fr-FR", "Bonjour !", false},
           {"en-GB", "ليلى is here", false},
           {"es-ES", "¡Hola, Zoé!", false},
           {nullptr, "Rilo: مرحبا", false},
           {nullptr, "ليلى is here", true},
       }) {
    SCOPED_TRACE(text);
    const TextBlock block =
        laid_out(text, {.direction = language ? direction_of_language(language) : Direction::from_text});
    const auto characters = block.characters();
    EXPECT_EQ(characters.front().quad.center().x > characters.back().quad.center().x, from_the_right);
  }
}

// A window without GL draws its text into pixels, whose rows run from the top down.
TEST_F(Typesetting, DrawsIntoPixelsWhereItsCharactersLie) {
  const TextBlock block = laid_out("Bonjour ليلى", {.size = 32}, {320, 80});
  Bitmap pixels(320, 80, {255, 255, 255, 255});
  block.draw(pixels, kBlack);
  Rect ink{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      if (pixels.at(x, y).r > 128) continue;
      // Row 0 is the top one, so in the block's coordinates it spans 79 to 80. ink starts inside
      // out, and stays so if nothing was drawn, which the ASSERT_LT below catches.
      ink.min = glm::min(ink.min, Vec2(x, pixels.height() - y - 1));
      ink.max = glm::max(ink.max, Vec2(x + 1, pixels.height() - y));
    }
  }
  Rect characters = block.characters().front().quad;
  for (const CharacterBox& box : block.characters()) {
    characters.min = glm::min(characters.min, box.quad.min);
    characters.max = glm::max(characters.max, box.quad.max);
  }
  ASSERT_LT(ink.min.x, ink.max.x) << "no ink";
  EXPECT_NEAR(ink.min.x, characters.min.x, 4);
  EXPECT_NEAR(ink.max.x, characters.max.x, 4);
  EXPECT_GT(ink.min.y, characters.min.y - 1) << "upside down, or below its line";
  EXPECT_LT(ink.max.y, characters.max.y + 1);
  EXPECT_GT(ink.max.y - ink.min.y, 32 * 0.6f);
}

TEST_F(Typesetting, OtherScriptsFindAFontAndJoinWhateverTheirColour) {
  const auto glyphs = [](std::string_view text) {
    std::vector<unsigned> ids;
    for (const ShapedGlyph& glyph : text_state().shaper.shape(text, {}).glyphs) ids.push_back(glyph.id);
    return ids;
  };
  EXPECT_THAT(glyphs("Œuf «çà» مرحبا বাংলা 🙂\n"), testing::Each(testing::Ne(0u)));
  EXPECT_EQ(std::ranges::count(glyphs("ممم"), glyphs("م")[0]), 0) << "joined forms";
  EXPECT_EQ(glyphs("م<color=red>م</color>م"), glyphs("ممم"));
  EXPECT_EQ(glyphs("ক্ষ").size(), 1u) << "a conjunct";
}

TEST_F(Typesetting, CaretsAndPointsAgree) {
  const TextBlock block = laid_out("été \xFF\nà\n");
  // The invalid byte counts as one character, and so does each newline.
  ASSERT_EQ(block.characters().size(), 8u);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(block.caret_index_at(block.caret(i).center() + Vec2(1, 0)), i);
  // A point above the text falls on the first line, whose far end is 5, before the newline; one
  // below falls on the empty last line, at 8.
  EXPECT_EQ(block.caret_index_at({900, 900}), 5);
  EXPECT_EQ(block.caret_index_at({900, -900}), 8);
  EXPECT_EQ(laid_out("").caret(3), (Rect{{0, 170}, {0, 200}}));
}

TEST_F(Typesetting, OnlyANewTextOrFontIsShapedAgain) {
  TextBlock block = laid_out("bonjour");
  block.draw(list, kWhite);
  block.set_text("bonjour");
  block.set_box({{0, 0}, {50, 50}});
  block.set_style({.horizontal = HorizontalAlign::kRight, .best_fit = true});
  block.draw(list, kRed);
  // Has to be read before the width_of() below, which lays out a block of its own and so shapes
  // again.
  EXPECT_EQ(text_state().shaper.texts_shaped(), 1);
  block.set_style({.bold = true});
  EXPECT_GT(block.preferred_width(), width_of("bonjour"));
}

TEST_F(Typesetting, InkLiesInItsQuadWithSharpEdgesWhenEnlarged) {
  const TextBlock block = laid_out("<color=red>H</color>H", {.size = 12}, {20, 20});
  list.set_transform(glm::scale(Mat4(1), {5, 5, 1}));
  block.draw(list, kBlue);
  // Flipped so that y grows upwards as in the quads; dividing by 5 then undoes the scale, and
  // pixel (50, 60) is the point (10, 12). Full ink sums to 255 in red and blue, and anything less
  // is a soft edge.
  const Bitmap picture = renderer.capture().flipped();
  int solid = 0, soft = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Pixel pixel = picture.at(x, y);
      if (pixel.r + pixel.b == 0) continue;
      ++(pixel.r + pixel.b == 255 ? solid : soft);
      EXPECT_TRUE(block.characters()[pixel.r ? 0 : 1].quad.contains(Vec2(x, y) / 5.0f));
    }
  }
  EXPECT_GT(solid, soft);
}

TEST_F(Typesetting, StaysIntactWhenTheAtlasOverflows) {
  const TextBlock block = laid_out("Bix", {}, {100, 100});
  block.draw(list, kWhite);
  const Bitmap before = renderer.capture();
  // Ten sizes from 100 to 244, each with 14 letters in plain, bold, bold italic and italic: 560
  // large glyphs.
  for (float size = 100; size < 260; size += 16) {
    DrawList other;
    laid_out("ABCDEFGHMNOQRW<b>ABCDEFGHMNOQRW<i>ABCDEFGHMNOQRW</b>ABCDEFGHMNOQRW", {.size = size})
        .draw(other, kWhite);
  }
  // list was filled before the flood, so the glyphs it refers to must still look the same, and so
  // must those of a fresh draw.
  EXPECT_EQ(renderer.capture(), before);
  list.clear();
  block.draw(list, kWhite);
  EXPECT_EQ(renderer.capture(), before);
}

TEST_F(Typesetting, APageOfGlyphsGrowsAsItFillsAndKeepsWhatItHolds) {
  // The rows of the page that a new glyph lands on.
  const ShapedGlyph x = text_state().shaper.shape("x", {}).glyphs.at(0);
  // size goes up with each call, because a glyph asked for before could be found where it already
  // lies and would tell nothing of a new one.
  auto page_rows = [&, size = 10]() mutable {
    return text_state().glyph_atlas.find({x.font, x.id, size++, 0}).page->height();
  };
  const TextBlock small = laid_out("Bix", {}, {100, 100});
  small.draw(list, kWhite);
  const Bitmap before = renderer.capture();
  const int first_rows = page_rows();
  EXPECT_LT(first_rows, 1024);

  const TextBlock large = laid_out("ABCDEFGHMNOQRW", {.size = 200});
  DrawList other;
  large.draw(other, kWhite);
  EXPECT_GT(page_rows(), first_rows);
  EXPECT_EQ(renderer.capture(), before);
  list.clear();
  small.draw(list, kWhite);
  EXPECT_EQ(renderer.capture(), before);
  large.draw(list, kWhite);
  renderer.capture();
  // Both texts must now share one page, the small one from before it grew and the large one from
  // after, or a second call would be needed.
  EXPECT_EQ(renderer.draw_calls(), 1);
}

TEST_F(Typesetting, ASpecimenOfEveryScriptAndTagTakesThreeDrawCalls) {
  renderer.set_screen_size({1000, 560});
  list.add_rect({{0, 0}, {1000, 560}}, {.color = {1, 0.98f, 0.94f}});
  TextBlock block = laid_out(
      "<size=80><b>Rilo & Bix</b></size>\nIl était une fois « l’œuf » de Noël : où ça ? ÀÉÈÇ 0123456789\n"
      "<b>gras</b> <i>italique</i> <u>souligné</u> <color=#e0457b>rose</color> <size=14>tout petit, mais "
      "lisible</size>\n"
      "مَرْحَبًا بكم في الدرس 12 (Rilo)!\nবাংলা ক্ষমা স্ত্রী কিছু\n你好，世界 "
      "🙂👍🏽🇫🇷 "
      "★ "
      "→ "
      "✓",
      {.size = 34, .line_spacing = 1.3f});
  block.set_box({{20, 20}, {980, 540}});
  block.draw(list, {0.17f, 0.14f, 0.31f});
  save_screenshot(renderer.capture(), "text_specimen");
  // The background rectangle is in the same list, so it has to fit within the three as well.
  EXPECT_LE(renderer.draw_calls(), 3);
}

}  // namespace
}  // namespace rilobix
