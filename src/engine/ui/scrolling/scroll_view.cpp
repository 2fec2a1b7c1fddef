/*
 * Turns drags, wheel notches, bar movements and calls from code into one anchored position of the
 * content, which is read afresh each time. A drag places the content at once, bending the pull at
 * the ends, while the wheel, the bars and reveal() go through jump(). Once per frame advance()
 * follows the finger's speed or, without a finger, coasts on with it, then updates the bars and
 * announces a changed position.
 */
#include "engine/ui/scrolling/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/type.h"
#include "engine/ui/search.h"

namespace rilobix {

namespace {

constexpr int kAxes[] = {kHorizontal, kVertical};
constexpr float kUnitsPerNotch = 60;
constexpr float kVelocityFollowRate = 20;  // per second

int main_axis_of(Vec2 movement) {
  // A tie counts as vertical.
  return std::abs(movement.x) > std::abs(movement.y) ? kHorizontal : kVertical;
}

}  // namespace

void ScrollView::describe(Type<ScrollView>& type) {
  type.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("ends", &ScrollView::ends)
      .field("deceleration", &ScrollView::deceleration)
      .field("horizontal_bar", &ScrollView::horizontal_bar)
      .field("vertical_bar", &ScrollView::vertical_bar)
      .field("changed", &ScrollView::changed)
      .operation("set_normalized_position", &ScrollView::set_normalized_position)
      .operation("stop", &ScrollView::stop);
}

void ScrollView::on_start() {
  if (content) announced_ = position();
  for (const int axis : kAxes) {
    if (bar(axis)) bar(axis)->moved.add(*this, [this, axis](float value) { jump_to_fraction(axis, value); });
  }
}

void ScrollView::on_disable() {
  // Drops a drag under way, so that on_drag() ignores the rest of it.
  dragging_ = false;
  stop();
}

// Brings both corners into the viewport's space, so that reveal() can compare them with its
// bounds.
Rect ScrollView::in_viewport(Object& object) const {
  const Rect world = object.rect().world_bounds();
  return {Vec2(viewport().to_local({world.min, 0})), Vec2(viewport().to_local({world.max, 0}))};
}

// Takes the pivot and anchor out of the anchored position. Content of 300 in a view of 100, with
// pivot and anchors at 0, may go from -200, its far end, to 0, its start.
ScrollRange ScrollView::range(int axis) const {
  const Rect view = viewport().rect().bounds();
  RectTransform& rect = content->rect();
  const float pivot = rect.pivot()[axis];
  const float anchor = view.size()[axis] * std::lerp(rect.anchor_min()[axis], rect.anchor_max()[axis], pivot);
  const float length = rect.size()[axis] * content->local_scale()[axis];
  const float excess = length - view.size()[axis];
  const float start_shown = length * pivot - anchor;
  if (excess > 0) return {start_shown - excess, start_shown};
  // Content that fits rests at the side that its pivot names.
  return {start_shown - excess * pivot, start_shown - excess * pivot};
}

Vec2 ScrollView::normalized_position() const {
  Vec2 result;
  for (const int axis : kAxes) {
    const auto [low, high] = range(axis);
    // Counts down from high, where the start shows: in a range of -200 to 0, position -50 gives
    // 0.25. Content that fits gives 0, which also avoids dividing by zero.
    result[axis] = high > low ? (high - position()[axis]) / (high - low) : 0;
  }
  return result;
}

void ScrollView::set_normalized_position(Vec2 position) {
  for (const int axis : kAxes) jump_to_fraction(axis, position[axis]);
}

void ScrollView::jump_to_fraction(int axis, float fraction) {
  jump(axis, std::lerp(range(axis).high, range(axis).low, fraction));
}

void ScrollView::jump(int axis, float to) {
  if (!scrolls(axis)) return;
  Vec2 moved = position();
  // Elastic ends are hard here, as no finger holds the content past them. The view length of 0 is
  // not used in the two modes that remain.
  moved[axis] = pulled_position(to, range(axis), ends == ScrollEnds::elastic ? ScrollEnds::clamped : ends, 0);
  content->rect().set_anchored_position(moved);
  // Otherwise the content would coast on from its new place.
  velocity[axis] = 0;
}

void ScrollView::reveal(Object& object) {
  const Rect view = viewport().rect().bounds();
  const Rect wanted = in_viewport(object);
  for (const int axis : kAxes) {
    // The two moves that align the near and the far edges. A view of 0 to 100 and an object at 120
    // to 150 give -120 and -50, so it moves by -50; when 0 lies between them, it stays.
    const auto [least, most] =
        std::minmax({view.min[axis] - wanted.min[axis], view.max[axis] - wanted.max[axis]});
    jump(axis, position()[axis] + std::clamp(0.f, least, most));
  }
}

void ScrollView::on_begin_drag(PointerEvent& event) {
  const Ref<ScrollView> outer = above<ScrollView>(object());
  // A drag mainly along an axis that does not scroll goes to the enclosing view, which may hand it
  // on in turn. Here dragging_ stays false.
  if (outer && !scrolls(main_axis_of(event.delta))) {
    event.dragged = outer->object();
    return outer->on_begin_drag(event);
  }
  dragging_ = true;
  pull_ = pulled_to_ = position();
}

void ScrollView::on_drag(PointerEvent& event) {
  if (!dragging_) return;
  const Vec2 movement = event.delta / Vec2(viewport().world_scale());
  // Adds whatever moved the content since the last drag event, so that the drag goes on from there
  // instead of snapping back.
  pull_ += position() - pulled_to_ + movement;
  frame_pull_ += movement;
  pulled_to_ = position();
  for (const int axis : kAxes) {
    if (scrolls(axis))
      pulled_to_[axis] = pulled_position(pull_[axis], range(axis), ends, viewport().rect().size()[axis]);
  }
  content->rect().set_anchored_position(pulled_to_);
}

void ScrollView::on_wheel(Vec2 notches) {
  if (!vertical && main_axis_of(notches) == kVertical) {
    if (const Ref<ScrollView> outer = above<ScrollView>(object())) return outer->on_wheel(notches);
    // With no outer view, a vertical wheel scrolls sideways: -1 notch moves the content by -60
    // along x.
    notches.x = -notches.y;
  }
  for (const int axis : kAxes) jump(axis, position()[axis] - notches[axis] * kUnitsPerNotch);
}

void ScrollView::advance() {
  const float seconds = app_clock().real_delta();
  // The pull is divided by the time, so a frame without any leaves frame_pull_ for the next.
  if (!content || seconds <= 0) return;
  const Vec2 pulled = std::exchange(frame_pull_, {});
  Vec2 next = position();
  for (const int axis : kAxes) {
    if (!scrolls(axis)) continue;
    if (dragging_) {
      // Smooths the speed: a frame of 1/60 s goes a third of the way to the finger's, one of 1/20
      // s or longer all the way. A finger that rests before it lets go thus throws little.
      velocity[axis] =
          std::lerp(velocity[axis], pulled[axis] / seconds, std::min(1.f, seconds * kVelocityFollowRate));
    } else {
      const ScrollMotion motion =
          coast({next[axis], velocity[axis]}, range(axis), ends, deceleration, seconds);
      next[axis] = motion.position;
      velocity[axis] = motion.velocity;
    }
  }
  content->rect().set_anchored_position(next);
  show_bars();
  // Compares with the last announced position, so moves made by other code are announced too, at
  // most once per frame.
  if (std::exchange(announced_, next) != next) changed.raise(normalized_position());
}

void ScrollView::show_bars() const {
  for (const int axis : kAxes) {
    if (!bar(axis)) continue;
    const float view = viewport().rect().size()[axis];
    const float hidden = range(axis).high - range(axis).low;
    bar(axis)->show(normalized_position()[axis], hidden > 0 ? view / (view + hidden) : 1);
  }
}

}  // namespace rilobix
