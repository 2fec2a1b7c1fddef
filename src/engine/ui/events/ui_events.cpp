/*
 * Turns the frame's input events into gesture callbacks. Each pointer event first goes through
 * move_to, which updates the drag, the object under the pointer and the hover; press then fixes
 * who gets the press, the click and the drag, and release ends them. Callbacks may change the
 * selection or destroy objects, so state is mostly updated before listeners are told. The Tab key
 * is handled in a separate later step.
 */
#include "engine/ui/events/ui_events.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

#include "engine/input/input_state.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/painting.h"

namespace rilobix {

namespace {

template <class Listener>
bool listens(const Component& component) {
  if (!component.active_and_enabled() || !dynamic_cast<const Listener*>(&component)) return false;
  const auto* filter = dynamic_cast<const GestureFilter*>(&component);
  return !filter || filter->takes(Listener::kGesture);
}

template <class... Listeners>
bool listens_for(Gesture gesture, const Component& component) {
  return ((Listeners::kGesture == gesture && listens<Listeners>(component)) || ...);
}

template <class Listener, class... Parameters, class... Args>
void tell(Ref<Object> object, void (Listener::*callback)(Parameters...), Args&&... args) {
  // The object is taken by value, since a callback may change the member it came from. Components
  // are tested again right before their turn, as an earlier one may have destroyed or disabled
  // them.
  if (!object) return;
  for (const Ref<Component>& component : object->get_all<Component>()) {
    if (!component || !listens<Listener>(*component)) continue;
    guarded(component.get(), [&] { (dynamic_cast<Listener&>(*component).*callback)(args...); });
  }
}

}  // namespace

Ref<Object> receiver_of(Gesture gesture, Ref<Object> object) {
  for (; object; object = object->parent()) {
    for (const auto& component : object->components()) {
      if (listens_for<PressListener, ClickListener, HoverListener, DragListener, DropListener, WheelListener,
                      KeyboardListener>(gesture, *component)) {
        return object;
      }
    }
  }
  return nullptr;
}

void UiEvents::select(Ref<Object> object) {
  if (object == selected_) return;
  // The new selection is stored before the old one is told. If that listener selects something
  // else, the test below keeps this object from hearing on_select too late.
  tell(std::exchange(selected_, object), &KeyboardListener::on_deselect);
  if (selected_ == object) tell(object, &KeyboardListener::on_select);
}

void UiEvents::hand_out_input() {
  using Kind = InputEvent::Kind;
  for (const InputEvent& event : input_state().input.events()) {
    switch (event.kind) {
      case Kind::kPointerMove:
        move_to(event.position);
        break;
      case Kind::kPointerDown:
        move_to(event.position);
        press();
        break;
      case Kind::kPointerUp:
        move_to(event.position);
        release();
        break;
      case Kind::kWheel:
        tell(receiver_of(Gesture::wheel, object_at(event.position)), &WheelListener::on_wheel, event.wheel);
        break;
      case Kind::kKeyDown:
      case Kind::kText:
        tell(selected_, &KeyboardListener::on_key, event);
        break;
      case Kind::kKeyUp:
        break;
    }
  }
  // Lets follow_tab_key see whether anything has moved the selection since.
  selected_after_input_ = selected_;
}

void UiEvents::follow_tab_key() {
  for (const InputEvent& event : input_state().input.events()) {
    if (event.kind != InputEvent::Kind::kKeyDown || event.key != Key::kTab) continue;
    // Once a step has changed selected_, this is null for a second Tab in the same frame.
    const Ref<Control> from =
        selected_ && selected_ == selected_after_input_ ? selected_->get<Control>() : nullptr;
    if (!from) return;
    if (const Ref<Control> to = event.modifiers.shift ? from->control_above() : from->control_below())
      select(to->object());
  }
}

void UiEvents::move_to(Vec2 position) {
  pointer_.position = position;
  // From a press at (100, 100), a move to (106, 108) is exactly 10 away and starts the drag. The
  // same move then sends the first on_drag, with a delta of (6, 8).
  if (draggable_ && glm::distance(position, pointer_.press_position) >= kDragThreshold) begin_drag();
  if (pointer_.dragged && position != dragged_to_) {
    pointer_.delta = position - std::exchange(dragged_to_, position);
    tell(pointer_.dragged, &DragListener::on_drag, pointer_);
  }
  // Looked up after on_drag, which may have moved objects.
  pointer_.hit = object_at(position);
  follow_hover();
}

void UiEvents::follow_hover() {
  std::vector<Ref<Object>> now;
  for (Ref<Object> object = pointer_.hit; object; object = object->parent()) now.push_back(object);
  const std::vector<Ref<Object>> before = std::exchange(hovered_, now);
  for (const Ref<Object>& object : before) {
    // Ancestors common to both chains hear nothing: going from one child to its sibling, the
    // parent is in both lists.
    if (std::ranges::count(now, object) == 0) tell(object, &HoverListener::on_pointer_exit, pointer_);
  }
  for (const Ref<Object>& object : now) {
    if (std::ranges::count(before, object) == 0) tell(object, &HoverListener::on_pointer_enter, pointer_);
  }
}

void UiEvents::press() {
  pointer_.press_position = dragged_to_ = pointer_.position;
  pointer_.delta = {};
  pressed_ = receiver_of(Gesture::press, pointer_.hit);
  clickable_ = receiver_of(Gesture::click, pointer_.hit);
  draggable_ = receiver_of(Gesture::drag, pointer_.hit);
  // Without a keyboard listener under the pointer this selects nothing, which deselects the old
  // object. It comes before on_pointer_down, so that listener finds the selection already changed.
  select(receiver_of(Gesture::keyboard, pointer_.hit));
  tell(pressed_, &PressListener::on_pointer_down, pointer_);
}

void UiEvents::begin_drag() {
  pointer_.dragged = std::exchange(draggable_, nullptr);
  pointer_.delta = pointer_.position - pointer_.press_position;
  // A press that became a drag must not end as a click.
  clickable_ = nullptr;
  // Another object's press ends now; the dragged object's own lasts until the release.
  if (pressed_ != pointer_.dragged) end_press();
  tell(pointer_.dragged, &DragListener::on_begin_drag, pointer_);
}

void UiEvents::end_press() {
  tell(std::exchange(pressed_, nullptr), &PressListener::on_pointer_up, pointer_);
}

void UiEvents::release() {
  const Ref<Object> clickable = std::exchange(clickable_, nullptr);
  draggable_ = nullptr;
  end_press();
  if (clickable && clickable == receiver_of(Gesture::click, pointer_.hit))
    tell(clickable, &ClickListener::on_click, pointer_);
  if (pointer_.dragged) {
    // The dragged object is still set here, so a drop listener can tell what it receives.
    tell(receiver_of(Gesture::drop, pointer_.hit), &DropListener::on_drop, pointer_);
    tell(pointer_.dragged, &DragListener::on_end_drag, pointer_);
  }
  // A layout has been passing over the dragged object.
  if (const Ref<Object> dropped = std::exchange(pointer_.dragged, nullptr)) dropped->touch();
}

}  // namespace rilobix
