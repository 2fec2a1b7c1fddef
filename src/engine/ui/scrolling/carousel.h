#pragma once

#include "engine/scene/event.h"
#include "engine/ui/alignment.h"
#include "engine/ui/events/listeners.h"

namespace rilobix {

// Lines up the children of `content` as panels of one size, and always comes to rest with one of them in the
// middle. It runs on real time.
class Carousel : public Component, public GestureFilter, public DragListener {
 public:
  static void describe(Type<Carousel>& type);

  Ref<Object> content;
  bool vertical = false;  // from the top down, instead of from left to right
  bool looping = true;
  bool draggable = true;
  float spacing = 0;
  Event<int> changed;

  int panel_count() const { return content->child_count(); }
  // The one in the middle, or on its way there.
  int current_panel() const;
  void go_to_panel(int index);
  void next_panel() { head_for(target_ + 1); }
  void previous_panel() { head_for(target_ - 1); }

  // The engine's step, once per frame.
  void advance();

  void on_disable() override { dragging_ = false; }
  bool takes(Gesture) const override { return draggable && content && panel_count() > 0; }
  void on_begin_drag(PointerEvent&) override { dragging_ = true; }
  void on_drag(PointerEvent& event) override;
  void on_end_drag(PointerEvent& event) override;

 private:
  int axis() const { return vertical ? kVertical : kHorizontal; }
  // From one panel to the next; negative when they go down.
  float step() const;
  float panels_in(Vec2 pixels) const;
  void head_for(int target);

  // Both count panels, and run on past the last one when looping.
  int target_ = 0;
  float shown_ = 0;
  bool dragging_ = false;
};

}  // namespace rilobix
