#pragma once

#include <vector>

#include "engine/ui/events/listeners.h"

namespace rilobix {

// Turns the input into gestures for the objects of the canvases, and knows which object is selected.
class UiEvents {
 public:
  // How far a press must move to become a drag, in window pixels.
  static constexpr float kDragThreshold = 10;

  // The control that was last pressed or reached with Tab. It gets the keyboard.
  Ref<Object> selected() const { return selected_; }
  void select(Ref<Object> object);

  Ref<Object> dragged() const { return pointer_.dragged; }

  void hand_out_input();
  // Comes late in the frame and stands back when a component has already moved the selection for this Tab.
  void follow_tab_key();

 private:
  void move_to(Vec2 position);
  void follow_hover();
  void press();
  void begin_drag();
  void end_press();
  void release();

  PointerEvent pointer_{.position = Vec2(-1)};
  Vec2 dragged_to_;
  std::vector<Ref<Object>> hovered_;
  Ref<Object> pressed_;
  Ref<Object> clickable_;
  Ref<Object> draggable_;
  Ref<Object> selected_;
  Ref<Object> selected_after_input_;
};

UiEvents& ui_events();

// The object that would get a gesture made on `object`: that one or an ancestor.
Ref<Object> receiver_of(Gesture gesture, Ref<Object> object);

}  // namespace rilobix
