/*
 * Keeps two numbers counted in panels: the whole target_ to rest at and the fractional shown_ that
 * is in the middle now. A drag moves shown_ alone, its end picks a target through head_for(), and
 * advance() glides shown_ there and places each child by its distance from it.
 */
#include "engine/ui/scrolling/carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/type.h"
#include "engine/ui/scrolling/scroll_motion.h"

namespace rilobix {

void Carousel::describe(Type<Carousel>& type) {
  type.field("content", &Carousel::content)
      .field("vertical", &Carousel::vertical)
      .field("looping", &Carousel::looping)
      .field("draggable", &Carousel::draggable)
      .field("spacing", &Carousel::spacing)
      .field("changed", &Carousel::changed)
      .operation("go_to_panel", &Carousel::go_to_panel)
      .operation("next_panel", &Carousel::next_panel)
      .operation("previous_panel", &Carousel::previous_panel);
}

int Carousel::current_panel() const {
  const int count = panel_count();
  // A looping target can be negative: -1 of 5 panels gives (-1 + 5) % 5 = 4.
  return count > 0 ? (target_ % count + count) % count : 0;
}

// Moves by the difference, so that looping stays in its round: from target 7 of 5 panels, index 4
// leads to 9.
void Carousel::go_to_panel(int index) { head_for(target_ + index - current_panel()); }

void Carousel::head_for(int target) {
  const int before = current_panel();
  target_ = looping ? target : std::max(0, std::min(target, panel_count() - 1));
  if (current_panel() != before) changed.raise(current_panel());
}

float Carousel::step() const {
  // At least 1, as panels_in() and advance() divide by it.
  const float length = std::max(1.f, content->child(0).rect().size()[axis()] + spacing);
  return vertical ? -length : length;
}

float Carousel::panels_in(Vec2 pixels) const {
  return -pixels[axis()] / content->world_scale()[axis()] / step();
}

void Carousel::on_drag(PointerEvent& event) { shown_ += panels_in(event.delta); }

void Carousel::on_end_drag(PointerEvent& event) {
  constexpr float kShortestSwipe = 0.2f;  // of a panel
  dragging_ = false;
  int nearest = static_cast<int>(std::lround(shown_));
  const float swipe = panels_in(event.position - event.press_position);
  // A swipe too short for rounding still turns one panel: dragged from 3 to 3.3, it goes to 4.
  if (nearest == target_ && std::abs(swipe) > kShortestSwipe) nearest += swipe > 0 ? 1 : -1;
  head_for(nearest);
}

void Carousel::advance() {
  if (!content || panel_count() == 0) return;
  const float length = step();
  if (!dragging_)
    shown_ = glide(shown_ * length, static_cast<float>(target_) * length, app_clock().real_delta()) / length;
  for (int index = 0; index < panel_count(); ++index) {
    float away = static_cast<float>(index) - shown_;
    // Takes the shorter way round: of 5 panels with 4 shown, panel 0 is 1 away, not -4.
    if (looping) away = std::remainder(away, static_cast<float>(panel_count()));
    Vec2 position;
    position[axis()] = away * length;
    content->child(index).rect().set_anchored_position(position);
  }
}

}  // namespace rilobix
