#pragma once

#include <functional>
#include <memory>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace rilobix {

// A change to an object over game time. It goes on while the object is inactive and ends silently once the
// object is destroyed. Dropping the handle lets it run on.
class Tween {
 public:
  // Gets the elapsed share of the duration, from above 0 to exactly 1.
  using Step = std::function<void(Object& target, float progress)>;

  Tween() = default;
  Tween(Object& target, float seconds, Step step);

  // Turns the shortest way to a world rotation, slowing down towards the end.
  static Tween rotate(Object& target, Vec3 degrees, float seconds);

  struct Shake {
    float strength = 1;     // in local units
    int vibrato = 10;       // swings per second
    float randomness = 90;  // degrees by which a swing may stray from going straight back
    bool fade_out = true;
  };
  // Swings around the local position and ends there.
  static Tween shake(Object& target, float seconds, Shake shake);

  const Tween& on_complete(std::function<void()> action) const;
  // Only for a tween that is killed before it completes.
  const Tween& on_kill(std::function<void()> action) const;

  bool is_playing() const;
  void kill() const;
  static void kill_all(const Object& target);

 private:
  struct State;
  static Task play(std::shared_ptr<State> state, float seconds, Step step);

  std::weak_ptr<State> state_;
};

}  // namespace rilobix
