/*
 * Decides whether a control can be used and reached, which tint shows its state and which
 * neighbour lies in a given direction. The pointer handlers set the pressed and hovered flags that
 * tint() reads, while the selection is asked of the UI events. Pointer clicks and Enter both end
 * in ClickControl::click(), so usability is checked in one place; Enter also needs the control to
 * be reachable.
 */
#include "engine/ui/controls/control.h"

#include <glm/geometric.hpp>

#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/painting.h"
#include "engine/ui/search.h"

namespace rilobix {

namespace {

Vec2 middle_of(const Control& control) { return control.object().rect().world_bounds().center(); }

}  // namespace

void ControlColors::describe(Type<ControlColors>& type) {
  type.field("normal", &ControlColors::normal)
      .field("highlighted", &ControlColors::highlighted)
      .field("pressed", &ControlColors::pressed)
      .field("selected", &ControlColors::selected)
      .field("disabled", &ControlColors::disabled);
}

void Control::describe(Type<Control>& type) {
  type.field("interactable", &Control::interactable)
      .field("colors", &Control::colors)
      .field("target_graphic", &Control::target_graphic_);
}

void Control::set_target_graphic(Ref<Graphic> graphic) {
  target_graphic_ = std::move(graphic);
  // Canvas::items() remembers which control tints a graphic, so a new target has to count as a
  // change.
  object().touch();
}

bool Control::usable() const {
  for (Ref<Object> at = object(); at; at = at->parent()) {
    // Starts with the control's own object, so a group there counts too. A disabled group blocks
    // nothing.
    if (const Ref<CanvasGroup> group = enabled_on<CanvasGroup>(*at); group && !group->interactable)
      return false;
  }
  return interactable && active_and_enabled();
}

bool Control::reachable() const {
  const Ref<Object> hit = object_at(middle_of(*this));
  // A hit on a child, such as a label, counts as well; something else lying on top makes this
  // false.
  return hit && hit->is_within(object());
}

Color Control::tint(bool groups_interactable) const {
  // The order sets the precedence: disabled, pressed, selected, then highlighted.
  if (!interactable || !groups_interactable) return colors.disabled;
  if (pressed_) return colors.pressed;
  if (ui_events().selected() == &object()) return colors.selected;
  return hovered_ ? colors.highlighted : colors.normal;
}

Ref<Control> Control::nearest_control(Vec2 direction) const {
  Ref<Control> best;
  float best_score = 0;
  for (const Ref<Control>& other : enabled_components<Control>()) {
    const Vec2 way = middle_of(*other) - middle_of(*this);
    const float ahead = glm::dot(way, direction);
    // Also drops this control itself, whose distance of zero would otherwise be a divisor below.
    if (ahead < 1) continue;
    // Favours what is near and straight ahead: 100 units ahead scores 100 / 10000 = 0.01, but with
    // 100 to the side as well only 100 / 20000 = 0.005.
    const float score = ahead / glm::dot(way, way);
    if (score > best_score && other->usable() && other->reachable()) {
      best = other;
      best_score = score;
    }
  }
  return best;
}

// Without this, a control disabled in mid-press could still look pressed when it is enabled again.
void Control::on_disable() { pressed_ = hovered_ = false; }

void ClickControl::click() {
  if (usable()) act();
}

void ClickControl::on_key(const InputEvent& event) {
  // Holding the key down clicks only once.
  if (event.key == Key::kEnter && !event.repeat && reachable()) click();
}

}  // namespace rilobix
