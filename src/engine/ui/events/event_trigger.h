/*
 * Forwards pointer callbacks to events that a scene can bind. The dispatcher asks takes before it
 * calls a listener, so an unbound press, click, drag or drop can go on to an ancestor instead of
 * ending here. The pointer data is dropped on the way, as the events carry no arguments.
 */
#pragma once

#include "engine/scene/event.h"
#include "engine/ui/events/listeners.h"

namespace rilobix {

// Lets a scene bind operations to gestures. It takes only the gestures that have a binding.
class EventTrigger : public Component,
                     public GestureFilter,
                     public PressListener,
                     public ClickListener,
                     public HoverListener,
                     public DragListener,
                     public DropListener {
 public:
  static void describe(Type<EventTrigger>& type);

  // Must agree with the callbacks below: a gesture refused here never reaches them through the
  // dispatcher, even if its event has bindings.
  bool takes(Gesture gesture) const override;

  void on_pointer_down(PointerEvent&) override { pressed_.raise(); }
  void on_pointer_up(PointerEvent&) override { released_.raise(); }
  void on_click(PointerEvent&) override { clicked_.raise(); }
  void on_pointer_enter(PointerEvent&) override { entered_.raise(); }
  void on_pointer_exit(PointerEvent&) override { exited_.raise(); }
  void on_begin_drag(PointerEvent&) override { drag_began_.raise(); }
  void on_drag(PointerEvent&) override { dragged_.raise(); }
  void on_end_drag(PointerEvent&) override { drag_ended_.raise(); }
  void on_drop(PointerEvent&) override { dropped_.raise(); }

 private:
  Event<> pressed_, released_, clicked_, entered_, exited_, drag_began_, dragged_, drag_ended_, dropped_;
};

}  // namespace rilobix
