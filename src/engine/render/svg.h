#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace rilobix {

// What the root element of an SVG document says about it.
struct SvgHeader {
  Vec2 size{0, 0};
  Border border;
};

bool is_svg(std::string_view bytes);
// Throws if the document is cut short or has no size.
SvgHeader read_svg_header(std::string_view document);
// Draws the document over `size` pixels, which have its proportions.
Bitmap rasterize_svg(std::string_view document, Vec2 size);

}  // namespace rilobix
