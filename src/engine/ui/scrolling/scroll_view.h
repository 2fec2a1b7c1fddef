#pragma once

#include "engine/ui/scrolling/scroll_motion.h"
#include "engine/ui/scrolling/scrollbar.h"

namespace rilobix {

// Moves `content` inside its parent, the viewport, by dragging, the wheel and bars. It runs on real time.
// Code may move the content at any moment, also during a drag.
class ScrollView : public Component, public PressListener, public DragListener, public WheelListener {
 public:
  static void describe(Type<ScrollView>& type);

  Ref<Object> content;
  bool horizontal = false;
  bool vertical = true;
  ScrollEnds ends = ScrollEnds::elastic;
  float deceleration = 0.135f;  // the part of its speed that thrown content keeps after a second
  Ref<Scrollbar> horizontal_bar;
  Ref<Scrollbar> vertical_bar;
  Vec2 velocity;  // canvas units per second
  // With the normalized position, in each frame in which the content has moved.
  Event<Vec2> changed;

  // 0 shows the left or bottom end of the content, 1 the right or top end.
  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 position);
  void stop() { velocity = {}; }
  // Scrolls as little as brings a descendant of the content into sight.
  void reveal(Object& object);

  // The engine's step, once per frame.
  void advance();

  void on_start() override;
  void on_disable() override;
  void on_pointer_down(PointerEvent&) override { stop(); }
  void on_begin_drag(PointerEvent& event) override;
  void on_drag(PointerEvent& event) override;
  void on_end_drag(PointerEvent&) override { dragging_ = false; }
  void on_wheel(Vec2 notches) override;

 private:
  bool scrolls(int axis) const { return axis == kHorizontal ? horizontal : vertical; }
  const Ref<Scrollbar>& bar(int axis) const { return axis == kHorizontal ? horizontal_bar : vertical_bar; }
  Object& viewport() const { return *content->parent(); }
  Vec2 position() const { return content->rect().anchored_position(); }
  Rect in_viewport(Object& object) const;
  ScrollRange range(int axis) const;
  void jump(int axis, float to);
  void jump_to_fraction(int axis, float fraction);
  void show_bars() const;

  bool dragging_ = false;
  Vec2 pull_;        // where the finger would have the content, were it not for the ends
  Vec2 pulled_to_;   // where the drag last put it
  Vec2 frame_pull_;  // the finger's movement in this frame
  Vec2 announced_;
};

}  // namespace rilobix
