/*
 * Edits text as decoded characters, so that a caret step or an erasure covers a whole character
 * and not one byte of it. The caret stays between 0 and the length, which the insertions and
 * erasures rely on.
 */
#include "engine/ui/controls/text_edit.h"

#include <algorithm>

#include "engine/base/text.h"

namespace rilobix {

TextEdit::TextEdit(std::string_view text, int caret) : characters_(text::decode(text)) { move_caret(caret); }

std::string TextEdit::text() const { return text::encode(characters_); }

void TextEdit::move_caret(int position) { caret_ = std::clamp(position, 0, length()); }

void TextEdit::insert(std::string_view typed, Rules rules) {
  for (const char32_t character : text::decode(typed)) {
    // Tested before each character: with a limit of 5, typing "abcd" after three characters adds
    // "ab". Text already over the limit is kept.
    if (rules.limit > 0 && length() >= rules.limit) return;
    const bool is_control = character < U' ' || character == U'\x7f';
    const bool is_digit = character >= U'0' && character <= U'9';
    if (is_control || (rules.digits_only && !is_digit)) continue;
    characters_.insert(caret_++, 1, character);
  }
}

void TextEdit::erase_before() {
  if (caret_ > 0) characters_.erase(--caret_, 1);
}

// With the caret at the end this erases nothing.
void TextEdit::erase_after() { characters_.erase(caret_, 1); }

}  // namespace rilobix
