#pragma once

// Private to engine/text.

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <hb.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/base/owned.h"
#include "engine/render/bitmap.h"

namespace rilobix {

// A glyph in pixels, with the place of its top-left corner from its origin on the baseline, y up.
struct GlyphImage {
  Bitmap bitmap;
  int left = 0;
  int top = 0;
};

// One face of a font file. What it lacks of the style that was asked for is made up when rendering.
class Font {
 public:
  Font(FT_Library library, const std::string& file, int index, bool bold, bool italic);

  bool has(char32_t character) const;
  // Whether its glyphs are pictures with their own colours; the others are white.
  bool colored() const { return FT_HAS_COLOR(face_.get()); }
  // It measures in `units_per_em`.
  hb_font_t* shaper() const { return shaper_.get(); }
  float units_per_em() const { return hb_face_get_upem(hb_font_get_face(shaper_.get())); }

  // At `size` pixels to the em, moved right by a fraction of a pixel. Empty for a glyph without ink.
  GlyphImage render(unsigned glyph, int size, float shift) const;

 private:
  GlyphImage render_outline(unsigned glyph, int size, float shift) const;
  GlyphImage render_picture(unsigned glyph, int size) const;

  Owned<FT_FaceRec, FT_Done_Face> face_;
  Owned<hb_font_t, hb_font_destroy> shaper_;
  bool thicken_ = false;
  bool slant_ = false;
};

// The installed fonts, opened as they are needed and kept for the life of the app.
class Fonts {
 public:
  Fonts();

  // The main font if it has the character, else the best that does, else the main font for its empty box.
  const Font& find(char32_t character, bool bold, bool italic, bool emoji);

 private:
  struct Style {
    Owned<FcFontSet, FcFontSetDestroy> candidates;  // Best first.
    const Font* main = nullptr;
  };

  const Style& style(bool bold, bool italic);
  const Font& open(const FcPattern* description, bool bold, bool italic);

  Owned<FcConfig, FcConfigDestroy> config_;
  Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
  std::array<Style, 4> styles_;
  std::map<std::tuple<std::string, int, bool, bool>, Font> fonts_;
};

}  // namespace rilobix
