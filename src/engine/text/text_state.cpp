/*
 * Builds and destroys the text state where Fonts is complete, and returns the current one.
 */
#include "engine/text/text_state.h"

#include "engine/text/fonts.h"

namespace rilobix {

TextState::TextState() : fonts(std::make_unique<Fonts>()) {}
TextState::~TextState() = default;

TextState& text_state() { return Installed<TextState>::current(); }

}  // namespace rilobix
