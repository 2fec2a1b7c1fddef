/*
 * Adjusts how a label looks or what it says. Underline measures the laid-out text at every frame,
 * so its line follows changes in the text, and CopyText writes its collected text at every frame.
 * FixArabicText passes the text through shape_arabic just once, and the alignment operations act
 * when called.
 */
#include "core/widgets/text_widgets.h"

#include <cmath>

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

void Underline::describe(Type<Underline>& type) {
  type.field("underlineStart", &Underline::underlineStart).field("underlineEnd", &Underline::underlineEnd);
}

void Underline::on_start() {
  label_ = object().get<Label>();
  line_ = Object::create("Underline", object());
  // With both anchors on the label's pivot, the line's position is measured from that pivot and
  // its size does not stretch with the label.
  line_->rect().set_anchors(object().rect().pivot(), object().rect().pivot());
  // Nothing shows until on_frame has found a valid range.
  line_->rect().set_size({});
  Image& image = line_->add<Image>();
  image.color = label_->color;
  // Keeps the line from taking clicks meant for what lies under it.
  image.catches_pointer = false;
}

void Underline::on_frame() {
  const TextBlock& block = label_->laid_out();
  // The end is exclusive and needs a character of its own to stand before: 1 and 4 underline
  // characters 1 to 3. A range that does not fit leaves the line as it last was.
  if (underlineStart < 0 || underlineStart >= underlineEnd || underlineEnd >= std::ssize(block.characters()))
    return;
  const Rect from = block.caret(underlineStart);
  const Rect to = block.caret(underlineEnd);
  const float line_height = block.caret(0).height();
  // Carets at x 10 and 50 with a height of 20 give a line centred at 30, 40 wide and 2 thick, one
  // line height below the top of the first caret.
  line_->rect().set_anchored_position({(from.min.x + to.min.x) / 2, from.max.y - line_height});
  line_->rect().set_size({std::abs(to.min.x - from.min.x), line_height / 10});
}

void TextAlignment::describe(Type<TextAlignment>& type) {
  type.operation("AlignmentLeft", &TextAlignment::AlignmentLeft)
      .operation("AlignmentCenter", &TextAlignment::AlignmentCenter);
}

void TextAlignment::AlignmentLeft() { object().get<Label>()->set_alignment(Alignment::left); }
void TextAlignment::AlignmentCenter() { object().get<Label>()->set_alignment(Alignment::center); }

void CopyText::describe(Type<CopyText>& type) {
  type.field("Input", &CopyText::Input)
      .field("AllText", &CopyText::AllText)
      .operation("AddText", &CopyText::AddText)
      .operation("ClearText", &CopyText::ClearText);
}

void CopyText::AddText() {
  AllText += Input->text() + "\n";
  // Shows the new line at once instead of at the next frame.
  on_frame();
}

void CopyText::ClearText() { object().get<Label>()->set_text(""); }
void CopyText::on_frame() { object().get<Label>()->set_text(AllText); }

std::string shape_arabic(std::string_view arabic, bool keep_diacritics, bool eastern_digits) {
  std::u32string shaped;
  bool in_tag = false;
  for (const char32_t character : text::decode(arabic)) {
    // Digits within a tag stay as they are, so in "<size=20>12" only the 12 is converted. A "<"
    // that is never closed protects all the digits after it.
    if (character == '<' || character == '>') in_tag = character == '<';
    const bool is_diacritic = (character >= U'\u064B' && character <= U'\u0653') || character == U'\u0670';
    // Marks are dropped inside tags as well.
    if (is_diacritic && !keep_diacritics) continue;
    const bool is_converted = eastern_digits && !in_tag && character >= '0' && character <= '9';
    // The digits of both sets follow each other in order, so '3' becomes U+0663.
    shaped += is_converted ? U'\u0660' + (character - '0') : character;
  }
  return text::encode(shaped);
}

void FixArabicText::describe(Type<FixArabicText>& type) {
  type.field("tashkeel", &FixArabicText::tashkeel).field("hinduNumbers", &FixArabicText::hinduNumbers);
}

void FixArabicText::on_start() {
  Label& label = *object().get<Label>();
  // Text given to the label after this is not converted.
  label.set_text(shape_arabic(label.text(), tashkeel, hinduNumbers));
}

}  // namespace rilobix
