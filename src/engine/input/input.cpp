/*
 * Gathers input as it is fed and hands it out a frame at a time. The feed functions only append to
 * pending_; begin_frame makes that batch the frame's events and brings the pointer's position and
 * the held keys up to date. The queries read just this settled state, so their answers stay the
 * same until the next begin_frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace rilobix {

using Kind = InputEvent::Kind;

void Input::feed_pointer(Kind kind, Vec2 position) {
  fed_position_ = position;
  pending_.push_back({.kind = kind, .position = position});
}

void Input::feed_pointer_down(Vec2 position) { feed_pointer(Kind::kPointerDown, position); }
void Input::feed_pointer_move(Vec2 position) { feed_pointer(Kind::kPointerMove, position); }
void Input::feed_pointer_up(Vec2 position) { feed_pointer(Kind::kPointerUp, position); }

void Input::feed_wheel(Vec2 notches) {
  // A wheel event comes without a position and takes the last one fed, which may be newer than the
  // frame's position_.
  pending_.push_back({.kind = Kind::kWheel, .position = fed_position_, .wheel = notches});
}

void Input::feed_key_down(Key key, Modifiers modifiers, bool repeat) {
  pending_.push_back({.kind = Kind::kKeyDown, .key = key, .modifiers = modifiers, .repeat = repeat});
}

void Input::feed_key_up(Key key) { pending_.push_back({.kind = Kind::kKeyUp, .key = key}); }

void Input::feed_text(std::string utf8) {
  pending_.push_back({.kind = Kind::kText, .text = std::move(utf8)});
}

void Input::begin_frame() {
  // Cleared before the swap, so that pending_ starts the frame empty; otherwise the last frame's
  // events would come round again.
  events_.clear();
  events_.swap(pending_);
  position_ = fed_position_;
  for (const InputEvent& event : events_) {
    // A press and release within one frame leave this false, though pointer_pressed() and
    // pointer_released() both give true.
    if (event.kind == Kind::kPointerDown) pointer_held_ = true;
    if (event.kind == Kind::kPointerUp) pointer_held_ = false;
    // Repetitions arrive as further key-downs, so a key is added only once.
    if (event.kind == Kind::kKeyDown && !key_held(event.key)) held_keys_.push_back(event.key);
    if (event.kind == Kind::kKeyUp) std::erase(held_keys_, event.key);
  }
}

bool Input::pointer_pressed() const {
  return std::ranges::count(events_, Kind::kPointerDown, &InputEvent::kind) > 0;
}

bool Input::pointer_released() const {
  return std::ranges::count(events_, Kind::kPointerUp, &InputEvent::kind) > 0;
}

bool Input::key_held(Key key) const { return std::ranges::count(held_keys_, key) > 0; }

bool Input::key_pressed(Key key) const {
  return std::ranges::any_of(events_, [key](const InputEvent& event) {
    return event.kind == Kind::kKeyDown && event.key == key && !event.repeat;
  });
}

bool Input::key_released(Key key) const {
  return std::ranges::any_of(
      events_, [key](const InputEvent& event) { return event.kind == Kind::kKeyUp && event.key == key; });
}

}  // namespace rilobix
