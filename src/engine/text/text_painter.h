#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/text/line_layout.h"

namespace rilobix {

// Adds the glyphs and underlines of an arranged text under the list's transform.
void paint_text(DrawList& list, const ShapedText& text, const Arrangement& arrangement, Color color);
// Blends the glyphs of an arranged text into pixels, as TextBlock::draw does.
void paint_text(Bitmap& pixels, const ShapedText& text, const Arrangement& arrangement, Color color);

}  // namespace rilobix
