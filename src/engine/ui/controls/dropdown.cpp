/*
 * Keeps a list of options with a chosen index and offers them as rows in a popup. A click toggles
 * the popup; opening fills the rows from the options, lays them out and hangs them below or, for
 * want of room, above. Choosing a row closes the popup before it sets the value, so listeners to
 * the change find it closed. The rows object needs one child from the start, since further rows
 * are cloned from the first.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void Dropdown::describe(Type<Dropdown>& type) {
  type.base<Control>()
      .field("caption", &Dropdown::caption)
      .field("popup", &Dropdown::popup)
      .field("rows", &Dropdown::rows)
      .field("changed", &Dropdown::changed)
      .property("options", &Dropdown::options, &Dropdown::set_options)
      .property("value", &Dropdown::value, &Dropdown::set_value_silently)
      .operation("set_value", &Dropdown::set_value);
}

void Dropdown::set_options(std::vector<std::string> options) {
  options_ = std::move(options);
  set_value_silently(value_);
}

void Dropdown::add_option(std::string option) {
  options_.push_back(std::move(option));
  set_value_silently(value_);
}

// The stored index stays unclamped, so it may be set before the options are there: 3 reads as 0
// without options, as 1 with two and as 3 with five.
int Dropdown::value() const { return std::max(0, std::min(value_, static_cast<int>(options_.size()) - 1)); }

std::string Dropdown::chosen_text() const { return options_.empty() ? "" : options_[value()]; }

void Dropdown::set_value(int index) {
  const int before = value();
  set_value_silently(index);
  // Compares clamped values, so asking for 7 while the last of five options is chosen raises
  // nothing.
  if (value() != before) changed.raise(value());
}

void Dropdown::set_value_silently(int index) {
  value_ = index;
  if (caption) caption->set_text(chosen_text());
}

void Dropdown::act() { popup->active() ? close() : open(); }

void Dropdown::open() {
  // This also keeps fill_rows() from destroying the last row, which it needs for cloning.
  if (options_.empty()) return;
  fill_rows();
  popup->set_active(true);
  update_layout(*rows);
  hang_rows(true);
  // World space is the window's pixels, so a negative y means that the list runs off the bottom
  // edge. The layout has to come first, as it gives the rows their size.
  if (rows->rect().world_bounds().min.y < 0) hang_rows(false);
}

void Dropdown::close() {
  if (popup) popup->set_active(false);
}

void Dropdown::on_disable() {
  Control::on_disable();
  close();
}

void Dropdown::fill_rows() {
  // Surplus rows are destroyed at once because the loop waits for the count to fall; the others
  // are reused.
  const int count = static_cast<int>(options_.size());
  while (rows->child_count() > count) rows->child(count).destroy_now();
  while (rows->child_count() < count) rows->child(0).clone(rows);
  for (int index = 0; index < count; ++index) {
    Object& row = rows->child(index);
    row.set_name(options_[index]);
    const Ref<Label> label = row.in_children<Label>();
    label->set_text(options_[index]);
    label->restyle(&TextStyle::bold, index == value());
    row.get<Button>()->clicked.set(*this, [this, index] {
      close();
      set_value(index);
    });
  }
}

void Dropdown::hang_rows(bool below) {
  const float edge = below ? 0 : 1;
  // Below, the top of the rows meets the parent's bottom edge (anchor 0, pivot 1); above, their
  // bottom meets its top edge (anchor 1, pivot 0).
  rows->rect().set_anchors({0, edge}, {1, edge});
  rows->rect().set_pivot({0.5f, 1 - edge});
}

}  // namespace rilobix
