/*
 * Runs a one-line text field: keys edit the text through a temporary TextEdit, then the label,
 * placeholder and caret are brought in line with it. New text goes through set_text_silently to
 * move_caret, which limits the caret, restarts its blinking and calls show. Selection or a click
 * turns editing on; Enter, deselection or disabling turns it off. While it is on, on_frame keeps
 * the caret blinking and in sight.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/text_edit.h"
#include "engine/ui/events/ui_events.h"

namespace rilobix {

namespace {

constexpr double kBlinkSeconds = 1.1;
constexpr char32_t kHiddenCharacter = U'•';

void apply_key(TextEdit& edit, Key key) {
  switch (key) {
    case Key::kBackspace:
      return edit.erase_before();
    case Key::kDelete:
      return edit.erase_after();
    case Key::kLeft:
      return edit.move_caret(edit.caret() - 1);
    case Key::kRight:
      return edit.move_caret(edit.caret() + 1);
    case Key::kHome:
      return edit.move_caret(0);
    case Key::kEnd:
      return edit.move_caret(edit.length());
    default:
      return;
  }
}

}  // namespace

void InputField::describe(Type<InputField>& type) {
  type.base<Control>()
      .field("label", &InputField::label)
      .field("placeholder", &InputField::placeholder)
      .field("caret", &InputField::caret)
      .field("password", &InputField::password)
      .field("digits_only", &InputField::digits_only)
      .field("limit", &InputField::limit)
      .field("changed", &InputField::changed)
      .field("edit_ended", &InputField::edit_ended)
      .property("text", &InputField::text, &InputField::set_text_silently)
      .operation("set_text", &InputField::set_text)
      .operation("start_editing", &InputField::start_editing);
}

void InputField::set_text(std::string text) {
  if (text == text_) return;
  set_text_silently(std::move(text));
  changed.raise(text_);
}

void InputField::set_text_silently(std::string text) {
  text_ = std::move(text);
  // The new text may be shorter, so the caret is limited again: 8 becomes 5 in a text of 5
  // characters.
  move_caret(caret_position_);
}

void InputField::start_editing() {
  if (editing_ || !usable()) return;
  // Set before the selection, because select can call on_select, which comes back here and must
  // find editing already on.
  editing_ = true;
  ui_events().select(object());
  move_caret(static_cast<int>(text::length(text_)));
}

void InputField::end_editing() {
  // Clearing the flag first makes Enter followed by a deselection raise edit_ended once.
  if (!std::exchange(editing_, false)) return;
  show();
  edit_ended.raise(text_);
}

void InputField::on_frame() {
  if (editing_) show_caret();
}

void InputField::on_disable() {
  Control::on_disable();
  editing_ = false;
}

void InputField::on_click(PointerEvent& event) {
  start_editing();
  if (editing_ && label)
    move_caret(label->laid_out().caret_index_at(Vec2(label->object().to_local({event.position, 0}))));
}

void InputField::on_key(const InputEvent& event) {
  if (!editing_ || !usable()) return;
  if (event.key == Key::kEnter) return end_editing();
  TextEdit edit(text_, caret_position_);
  edit.insert(event.text, {limit, digits_only});
  apply_key(edit, event.key);
  // Stored before set_text, which limits the caret against the new text. The move below is for
  // keys such as the arrows: they leave the text alone, so set_text returns early.
  caret_position_ = edit.caret();
  set_text(edit.text());
  move_caret(caret_position_);
}

void InputField::move_caret(int position) {
  caret_position_ = std::clamp(position, 0, static_cast<int>(text::length(text_)));
  caret_moved_at_ = app_clock().real_time();
  show();
}

void InputField::show() {
  if (placeholder) placeholder->set_active(text_.empty());
  if (!label) return;
  label->restyle(&TextStyle::rich, false);
  label->restyle(&TextStyle::wrap, false);
  // One mask for each character keeps caret positions valid in both texts.
  label->set_text(password ? text::encode(std::u32string(text::length(text_), kHiddenCharacter)) : text_);
  show_caret();
}

void InputField::show_caret() {
  if (!label) return;
  RectTransform& rect = label->object().rect();
  const Vec2 spot = editing_ ? label->laid_out().caret(caret_position_).center() : Vec2();
  const Rect box = rect.bounds();
  // As little as keeps the caret in the box, and back to rest as soon as the caret allows it.
  const float slide = editing_ && !box.empty() ? std::clamp(0.f, box.min.x - spot.x, box.max.x - spot.x) : 0;
  // The slide is an offset from rest, so what was applied before is taken off. In a box from 0 to
  // 100, a caret at 130 gives -30, and a second call there moves nothing.
  rect.set_anchored_position(rect.anchored_position() + Vec2(slide - std::exchange(slid_by_, slide), 0));

  if (!caret) return;
  caret->set_local_position({spot, 0});
  // Visible in the first half of each period: 0.4 seconds after a move it shows, at 0.8 it is
  // hidden, at 1.2 it shows again.
  caret->set_active(editing_ &&
                    std::fmod(app_clock().real_time() - caret_moved_at_, kBlinkSeconds) < kBlinkSeconds / 2);
}

}  // namespace rilobix
