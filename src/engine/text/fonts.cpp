/*
 * Picks a font for a character and turns glyphs into bitmaps. Fontconfig ranks the installed fonts
 * once for each combination of bold and italic, on first use, and a lookup walks that ranking only
 * when the first choice will not do. Opened fonts stay in a map, whose entries do not move, so the
 * references handed out hold as long as the Fonts object. Each font file is read by two libraries:
 * FreeType draws the glyphs and HarfBuzz shapes with them, and a glyph number means the same to
 * both.
 */
#include "engine/text/fonts.h"

#include <freetype/ftoutln.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/error.h"

namespace rilobix {
namespace {

// Andika is drawn for beginning readers: it tells I from l, and its a and g are those of handwriting.
constexpr std::array kFamilies = {"Andika", "Noto Sans", "Noto Sans Arabic", "Noto Sans Bengali",
                                  "sans-serif"};

constexpr int kOutlineUnitsPerPixel = 64;

bool covers(const FcPattern* description, char32_t character) {
  FcCharSet* characters = nullptr;
  return FcPatternGetCharSet(description, FC_CHARSET, 0, &characters) == FcResultMatch &&
         FcCharSetHasChar(characters, character);
}

// A description that does not mention colour leaves the default in place and counts as plain.
bool is_colored(const FcPattern* description) {
  FcBool colored = FcFalse;
  FcPatternGetBool(description, FC_COLOR, 0, &colored);
  return colored;
}

Bitmap to_bitmap(const FT_Bitmap& source) {
  Bitmap bitmap(source.width, source.rows);
  for (int y = 0; y < bitmap.height(); ++y) {
    // Rows can be padded, so each is found by the pitch and not by running on from the one before.
    const unsigned char* in = source.buffer + y * source.pitch;
    for (Pixel& pixel : bitmap.row(y)) {
      if (source.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // FreeType stores blue first and colours already multiplied by alpha, so the channels are
        // swapped and the alpha divided out.
        pixel = Pixel{in[2], in[1], in[0], in[3]}.divided_by_alpha();
        in += 4;
      } else {
        // A grey level is the share of the pixel that the glyph covers, and becomes the alpha of a
        // white pixel.
        pixel = {255, 255, 255, *in++};
      }
    }
  }
  return bitmap;
}

}  // namespace

Font::Font(FT_Library library, const std::string& file, int index, bool bold, bool italic) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &face) != 0) throw Error("{}: the font cannot be read", file);
  face_.reset(face);
  // Only what the face lacks is imitated; one that is already bold must not be thickened again.
  thicken_ = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  slant_ = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);

  // HarfBuzz counts references: the font keeps the face and its bytes alive after these two locals
  // let go.
  const Owned<hb_blob_t, hb_blob_destroy> bytes(hb_blob_create_from_file(file.c_str()));
  const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(bytes.get(), index));
  shaper_.reset(hb_font_create(tables.get()));
}

bool Font::has(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(shaper(), character, &glyph);
}

GlyphImage Font::render(unsigned glyph, int size, float shift) const {
  return FT_IS_SCALABLE(face_.get()) ? render_outline(glyph, size, shift) : render_picture(glyph, size);
}

GlyphImage Font::render_outline(unsigned glyph, int size, float shift) const {
  FT_Set_Pixel_Sizes(face_.get(), 0, size);
  if (FT_Load_Glyph(face_.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
  const FT_GlyphSlot slot = face_->glyph;
  // At 32 pixels to the em this is 64 units, one pixel. Loading the glyph made a fresh outline, so
  // nothing adds up from one call to the next.
  if (thicken_) FT_Outline_Embolden(&slot->outline, size * kOutlineUnitsPerPixel / 32);
  if (slant_) {
    constexpr FT_Fixed kOne = 0x10000;
    // A fifth of y is added to x: a point 10 pixels above the baseline moves 2 to the right, and
    // one on the baseline stays.
    constexpr FT_Matrix kSlant = {kOne, kOne / 5, 0, kOne};
    FT_Outline_Transform(&slot->outline, &kSlant);
  }
  FT_Outline_Translate(&slot->outline, std::lround(shift * kOutlineUnitsPerPixel), 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};
  return {to_bitmap(slot->bitmap), slot->bitmap_left, slot->bitmap_top};
}

GlyphImage Font::render_picture(unsigned glyph, int size) const {
  if (FT_Select_Size(face_.get(), 0) != 0 || FT_Load_Glyph(face_.get(), glyph, FT_LOAD_COLOR) != 0) return {};
  const FT_GlyphSlot slot = face_->glyph;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return {};
  // Brings a length from the size of the stored picture to the wanted one: with 64 pixels to the
  // em in the file and 32 wanted, 128 become 64. The division drops fractions.
  const auto scaled = [&](int pixels) { return pixels * size / face_->size->metrics.y_ppem; };
  return {to_bitmap(slot->bitmap).resized(scaled(slot->bitmap.width), scaled(slot->bitmap.rows)),
          scaled(slot->bitmap_left), scaled(slot->bitmap_top)};
}

Fonts::Fonts() : config_(FcInitLoadConfigAndFonts()) {
  FT_Library library = nullptr;
  if (!config_ || FT_Init_FreeType(&library) != 0) throw Error("the font libraries do not start");
  library_.reset(library);
}

const Font& Fonts::find(char32_t character, bool bold, bool italic, bool emoji) {
  const Style& wanted = style(bold, italic);
  // An emoji skips this shortcut, since the main font may have the character only as a plain
  // glyph.
  if (!emoji && wanted.main->has(character)) return *wanted.main;

  const FcPattern* found = nullptr;
  for (const FcPattern* candidate : std::span(wanted.candidates->fonts, wanted.candidates->nfont)) {
    if (!covers(candidate, character)) continue;
    if (is_colored(candidate) == emoji) return open(candidate, bold, italic);
    // The best font of the wrong kind is remembered, and used only if no candidate of the right
    // kind has the character.
    if (!found) found = candidate;
  }
  return found ? open(found, bold, italic) : *wanted.main;
}

const Fonts::Style& Fonts::style(bool bold, bool italic) {
  // The index is 0 for regular, 1 for bold, 2 for italic and 3 for both. A null `main` means that
  // the style has not been looked up yet.
  Style& style = styles_[bold + 2 * italic];
  if (style.main) return style;

  const Owned<FcPattern, FcPatternDestroy> wish(FcPatternCreate());
  for (const char* family : kFamilies) {
    FcPatternAddString(wish.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  FcPatternAddInteger(wish.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wish.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config_.get(), wish.get(), FcMatchPattern);
  FcDefaultSubstitute(wish.get());
  FcResult result{};
  // FcFalse keeps fonts that add no new characters. Trimmed, the list could lose a colour font
  // whose characters a plain one before it also has.
  style.candidates.reset(FcFontSort(config_.get(), wish.get(), FcFalse, nullptr, &result));
  if (!style.candidates || style.candidates->nfont == 0)
    throw Error("no font is installed; see packages.txt");
  style.main = &open(style.candidates->fonts[0], bold, italic);
  return style;
}

const Font& Fonts::open(const FcPattern* description, bool bold, bool italic) {
  FcChar8* name = nullptr;
  int index = 0;
  FcPatternGetString(description, FC_FILE, 0, &name);
  FcPatternGetInteger(description, FC_INDEX, 0, &index);
  const std::string file = name ? reinterpret_cast<const char*>(name) : "";
  // The style is part of the key because one file can serve several: without a bold face, the
  // regular one is kept both as it is and thickened.
  return fonts_.try_emplace({file, index, bold, italic}, library_.get(), file, index, bold, italic)
      .first->second;
}

}  // namespace rilobix
