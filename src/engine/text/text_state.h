#pragma once

#include <memory>
#include <string_view>

#include "engine/base/state.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/shaper.h"

namespace rilobix {

class Fonts;

// What the engine's text keeps for one run of the app. The fonts outlast what was shaped and drawn with them.
struct TextState {
  static constexpr std::string_view kSubsystem = "text";

  TextState();
  ~TextState();

  std::unique_ptr<Fonts> fonts;  // Never null.
  Shaper shaper{*fonts};
  GlyphAtlas glyph_atlas;
};

TextState& text_state();

}  // namespace rilobix
