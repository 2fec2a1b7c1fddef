#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace rilobix {

// Keys that print a character have that character's lower-case code: see character_key().
enum class Key {
  kNone = 0,
  kBackspace = '\b',
  kTab = '\t',
  kEnter = '\r',
  kEscape = 27,
  kSpace = ' ',
  kDelete = 127,
  kLeft = 256,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
};

constexpr Key character_key(char lower_case) { return static_cast<Key>(lower_case); }

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// One thing that the learner did. Positions are window pixels from the bottom-left corner.
struct InputEvent {
  enum class Kind { kPointerDown, kPointerMove, kPointerUp, kWheel, kKeyDown, kKeyUp, kText };

  Kind kind = Kind::kPointerMove;
  Vec2 position{0};
  Vec2 wheel{0};  // notches; y is positive away from the learner
  Key key = Key::kNone;
  Modifiers modifiers{};
  bool repeat = false;  // a held key's automatic repetition
  std::string text{};
};

// The pointer (a finger, or the mouse's main button) and the keyboard, reached as `input_state().input`.
// The window or a test feeds it at any time; what was fed shows in the queries from the next frame on.
class Input {
 public:
  void feed_pointer_down(Vec2 position);
  void feed_pointer_move(Vec2 position);
  void feed_pointer_up(Vec2 position);
  void feed_wheel(Vec2 notches);
  void feed_key_down(Key key, Modifiers modifiers = {}, bool repeat = false);
  void feed_key_up(Key key);
  void feed_text(std::string utf8);

  // Called by the engine before anything else in a frame.
  void begin_frame();

  // This frame's events, in order.
  const std::vector<InputEvent>& events() const { return events_; }

  Vec2 pointer_position() const { return position_; }
  bool pointer_held() const { return pointer_held_; }
  bool pointer_pressed() const;
  bool pointer_released() const;

  bool key_held(Key key) const;
  bool key_pressed(Key key) const;  // went down in this frame; repetitions do not count
  bool key_released(Key key) const;

 private:
  void feed_pointer(InputEvent::Kind kind, Vec2 position);

  std::vector<InputEvent> pending_;
  std::vector<InputEvent> events_;
  std::vector<Key> held_keys_;
  Vec2 fed_position_{-1};
  Vec2 position_{-1};  // outside the window until the pointer first moves
  bool pointer_held_ = false;
};

}  // namespace rilobix
