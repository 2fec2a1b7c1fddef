/*
 * Changes an object over game time from a detached coroutine, play(), which calls `step` in each
 * frame where time advanced. The coroutine keeps the State alive, while handles and the list in
 * SceneState refer to it weakly and read as not playing once it is gone. kill() only clears
 * `playing`; play() notices at its next frame and ends.
 */
#include "engine/scene/tween.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/scene_state.h"

namespace rilobix {

struct Tween::State {
  Ref<Object> target;
  bool playing = true;
  std::function<void()> completed;
  std::function<void()> killed;
};

Tween::Tween(Object& target, float seconds, Step step) {
  const auto state = std::make_shared<State>();
  state->target = target;
  state_ = state;
  std::vector<Tween>& all = scene_state().tweens;
  // Ended tweens are dropped whenever a new one is made, which keeps the list short.
  std::erase_if(all, [](const Tween& tween) { return !tween.is_playing(); });
  all.push_back(*this);
  // play() runs up to its first wait here, so no step happens before the caller can attach
  // on_complete().
  detach(play(state, seconds, std::move(step)));
}

Task Tween::play(std::shared_ptr<State> state, float seconds, Step step) {
  const double start = app_clock().game_time();
  for (float progress = 0; progress < 1;) {
    co_await next_frame();
    if (!state->playing || !state->target) co_return;
    if (app_clock().delta() == 0) continue;
    // With 2 seconds, 0.5 elapsed gives 0.25 and 2.1 is capped to 1, which ends the loop. A
    // duration of 0 or less gives 1 at once.
    progress =
        seconds > 0 ? std::min(1.0f, static_cast<float>(app_clock().game_time() - start) / seconds) : 1;
    step(*state->target, progress);
  }
  // The last step may have killed the tween, and then `completed` is not called. Clearing
  // `playing` first makes a kill() from the callback do nothing.
  if (std::exchange(state->playing, false) && state->completed) state->completed();
}

Tween Tween::rotate(Object& target, Vec3 degrees, float seconds) {
  return Tween(target, seconds,
               [from = target.rotation(), to = from_euler(degrees)](Object& object, float progress) {
                 // Eases out: half the time already covers 0.75 of the turn.
                 object.set_rotation(glm::slerp(from, to, progress * (2 - progress)));
               });
}

Tween Tween::shake(Object& target, float seconds, Shake shake) {
  // 10 swings per second over 0.5 seconds make 5. At least 2 are needed for one offset between the
  // two ends, which stay zero.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(shake.vibrato) * seconds));
  std::vector<Vec3> offsets(swings + 1);
  float direction = chance::real(0, 360);
  for (int i = 1; i < swings; ++i) {
    // With 5 swings, the reach fades from full strength at i = 1 to 0.4 of it at i = 4.
    const float reach =
        shake.strength * (shake.fade_out ? 1 - static_cast<float>(i - 1) / static_cast<float>(swings) : 1);
    offsets[i] = reach * Vec3(std::cos(glm::radians(direction)), std::sin(glm::radians(direction)), 0);
    direction += 180 + chance::real(-shake.randomness, shake.randomness);
  }
  return Tween(target, seconds,
               [home = target.local_position(), offsets, swings](Object& object, float progress) {
                 const float place = progress * static_cast<float>(swings);
                 // At progress 1, `place` equals `swings`; the cap keeps swing + 1 in range, and
                 // the mix lands on the zero end offset, so exactly at home.
                 const int swing = std::min(static_cast<int>(place), swings - 1);
                 object.set_local_position(
                     home + glm::mix(offsets[swing], offsets[swing + 1], place - static_cast<float>(swing)));
               });
}

const Tween& Tween::on_complete(std::function<void()> action) const {
  if (const auto state = state_.lock()) state->completed = std::move(action);
  return *this;
}

const Tween& Tween::on_kill(std::function<void()> action) const {
  if (const auto state = state_.lock()) state->killed = std::move(action);
  return *this;
}

bool Tween::is_playing() const {
  const auto state = state_.lock();
  return state && state->playing && state->target;
}

void Tween::kill() const {
  if (!is_playing()) return;
  const auto state = state_.lock();
  // Cleared before the callback, so that a kill() from within it returns at once.
  state->playing = false;
  if (state->killed) state->killed();
}

void Tween::kill_all(const Object& target) {
  // A copy, because on_kill callbacks may create tweens and so change the list.
  const std::vector<Tween> all = scene_state().tweens;
  for (const Tween& tween : all) {
    if (tween.is_playing() && tween.state_.lock()->target == &target) tween.kill();
  }
}

}  // namespace rilobix
