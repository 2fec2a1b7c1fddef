/*
 * Keeps a label's text and style in its text block and answers the layout's questions from there.
 * Both setters compare before they write, so assigning an equal value leaves the object untouched
 * and gives the layouts no reason to run again. Changes to a single style member or to the
 * alignment go through restyle() and end in the same check.
 */
#include "engine/ui/graphics/label.h"

#include <cmath>

#include "engine/scene/type.h"

namespace rilobix {

namespace {

// Exposes one member of the style as a property of the label; writes go through restyle() and so
// through the comparison in set_style().
template <class V>
void describe_style(Type<Label>& type, std::string name, V TextStyle::*member) {
  type.property(
      std::move(name), [member](Label& label) { return label.style().*member; },
      [member](Label& label, V value) { label.restyle(member, value); });
}

}  // namespace

void Label::describe(Type<Label>& type) {
  type.base<Graphic>()
      .property("text", &Label::text, &Label::set_text)
      .property("align", &Label::alignment, &Label::set_alignment);
  describe_style(type, "size", &TextStyle::size);
  describe_style(type, "bold", &TextStyle::bold);
  describe_style(type, "italic", &TextStyle::italic);
  describe_style(type, "underline", &TextStyle::underline);
  describe_style(type, "rich", &TextStyle::rich);
  describe_style(type, "direction", &TextStyle::direction);
  describe_style(type, "wrap", &TextStyle::wrap);
  describe_style(type, "line_spacing", &TextStyle::line_spacing);
  describe_style(type, "best_fit", &TextStyle::best_fit);
  describe_style(type, "min_size", &TextStyle::min_size);
}

Label::Label() {
  color = kBlack;
  catches_pointer = false;
}

void Label::set_text(std::string_view text) {
  if (text == block_.text()) return;
  block_.set_text(text);
  object().touch();
}

void Label::set_style(const TextStyle& style) {
  if (style == block_.style()) return;
  block_.set_style(style);
  object().touch();
}

Alignment Label::alignment() const {
  // Counts row by row with three columns to a row: vertical 1 and horizontal 2 give 5.
  return static_cast<Alignment>(static_cast<int>(style().vertical) * 3 +
                                static_cast<int>(style().horizontal));
}

void Label::set_alignment(Alignment alignment) {
  restyle(&TextStyle::horizontal, static_cast<HorizontalAlign>(column_of(alignment)));
  restyle(&TextStyle::vertical, static_cast<VerticalAlign>(row_of(alignment)));
}

const TextBlock& Label::laid_out() {
  // The box is set on each call, because the rectangle may have changed size since the last one.
  block_.set_box(object().rect().bounds());
  return block_;
}

Demand Label::demand(int axis) {
  // Rounded up, or a box of exactly the preferred width could lose a hair to rounding and wrap.
  if (axis == kHorizontal) return {.preferred = std::ceil(block_.preferred_width())};
  // The height depends on where lines break, so the width must be final before this is asked.
  return {.preferred = block_.preferred_height(object().rect().size().x)};
}

}  // namespace rilobix
