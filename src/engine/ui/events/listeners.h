#pragma once

#include "engine/input/input.h"
#include "engine/scene/object.h"

namespace rilobix {

// A gesture goes to the object under the pointer or, when no enabled component there listens for it, to the
// nearest ancestor that does. A component listens by deriving from the interfaces below.
enum class Gesture { press, click, hover, drag, drop, wheel, keyboard };

// Positions and distances are in window pixels.
struct PointerEvent {
  Vec2 position;
  Vec2 delta;  // since the previous event of the drag; the first one counts from the press
  Vec2 press_position;
  Ref<Object> hit;
  // Set during a drag. A listener may replace it, and the rest of the drag goes to the new object.
  Ref<Object> dragged;
};

template <Gesture kWhich>
class GestureListener {
 public:
  static constexpr Gesture kGesture = kWhich;

 protected:
  virtual ~GestureListener() = default;
};

class PressListener : public GestureListener<Gesture::press> {
 public:
  virtual void on_pointer_down(PointerEvent&) {}
  // Wherever the pointer is by then, or as soon as another object's drag takes the press over.
  virtual void on_pointer_up(PointerEvent&) {}
};

// A press and a release on the same object with no drag in between.
class ClickListener : public GestureListener<Gesture::click> {
 public:
  virtual void on_click(PointerEvent&) = 0;
};

// Unlike the others, this reaches the object under the pointer and all of its ancestors.
class HoverListener : public GestureListener<Gesture::hover> {
 public:
  virtual void on_pointer_enter(PointerEvent&) {}
  virtual void on_pointer_exit(PointerEvent&) {}
};

class DragListener : public GestureListener<Gesture::drag> {
 public:
  virtual void on_begin_drag(PointerEvent&) {}
  virtual void on_drag(PointerEvent&) {}
  // After the drop, and only when that left the object active.
  virtual void on_end_drag(PointerEvent&) {}
};

class DropListener : public GestureListener<Gesture::drop> {
 public:
  virtual void on_drop(PointerEvent&) = 0;
};

class WheelListener : public GestureListener<Gesture::wheel> {
 public:
  virtual void on_wheel(Vec2 notches) = 0;
};

// Pressing the object selects it; the keys and text typed then come here.
class KeyboardListener : public GestureListener<Gesture::keyboard> {
 public:
  virtual void on_select() {}
  virtual void on_deselect() {}
  virtual void on_key(const InputEvent&) {}
};

// For a listener that leaves some of its gestures to its ancestors.
class GestureFilter {
 public:
  virtual bool takes(Gesture gesture) const = 0;

 protected:
  ~GestureFilter() = default;
};

}  // namespace rilobix
