/*
 * Names the events for scenes and decides, from what is bound, which gestures the component
 * listens for. The answer is worked out at each call, so a new binding counts from the next
 * gesture on.
 */
#include "engine/ui/events/event_trigger.h"

#include "engine/scene/type.h"

namespace rilobix {

void EventTrigger::describe(Type<EventTrigger>& type) {
  type.field("pressed", &EventTrigger::pressed_)
      .field("released", &EventTrigger::released_)
      .field("clicked", &EventTrigger::clicked_)
      .field("entered", &EventTrigger::entered_)
      .field("exited", &EventTrigger::exited_)
      .field("drag_began", &EventTrigger::drag_began_)
      .field("dragged", &EventTrigger::dragged_)
      .field("drag_ended", &EventTrigger::drag_ended_)
      .field("dropped", &EventTrigger::dropped_);
}

bool EventTrigger::takes(Gesture gesture) const {
  // One binding is enough for the whole gesture: with just exited_ bound, hover is taken and
  // entered_ is raised to nobody.
  const auto any_bound = [](const auto&... events) { return (!events.bound.empty() || ...); };
  switch (gesture) {
    case Gesture::press:
      return any_bound(pressed_, released_);
    case Gesture::click:
      return any_bound(clicked_);
    case Gesture::hover:
      return any_bound(entered_, exited_);
    case Gesture::drag:
      return any_bound(drag_began_, dragged_, drag_ended_);
    case Gesture::drop:
      return any_bound(dropped_);
    // Wheel and keyboard end up here, as the class has no events for them.
    default:
      return false;
  }
}

}  // namespace rilobix
