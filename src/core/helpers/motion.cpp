/*
 * Starts rotate and shake tweens and places rectangles. Both tweens remember the object's state
 * from before they start, to put it back at the end; shakes are also listed in the core state,
 * where a later call finds and ends them.
 */
#include "core/helpers/motion.h"

#include <vector>

#include "core/core_state.h"

namespace rilobix {

Tween Extensions::RotateIt(Object& target, Vec3 rotation, float duration, bool resetPosition,
                           std::function<void()> callback) {
  const auto turn_back = [object = Ref(target), before = target.rotation()] { object->set_rotation(before); };
  // A kill turns the object back but skips `callback`; ShakeIt runs its callback in both cases.
  return Tween::rotate(target, rotation, duration).on_kill(turn_back).on_complete([=] {
    if (resetPosition) turn_back();
    if (callback) callback();
  });
}

Tween Extensions::ShakeIt(Object& target, float duration, float force, std::function<void()> callback) {
  std::vector<CoreState::Shaking>& shakes = core_state().shakes;
  std::erase_if(shakes, [](const CoreState::Shaking& each) { return !each.tween.is_playing(); });
  // The loop runs over a copy, since a kill calls `finish`, whose callback may start another shake
  // and change the list.
  for (const CoreState::Shaking& earlier : std::vector(shakes)) {
    if (earlier.target == &target) earlier.tween.kill();
  }

  // `home` has to be read after the kills, which put the object back at rest; read in the middle
  // of a shake, it would make that offset permanent.
  const auto finish = [object = Ref(target), home = target.local_position(), callback = std::move(callback)] {
    object->set_active(true);
    object->set_local_position(home);
    if (callback) callback();
  };
  target.set_active(true);
  const Tween tween =
      Tween::shake(target, duration, {.strength = force, .vibrato = 50}).on_complete(finish).on_kill(finish);
  shakes.push_back({target, tween});
  return tween;
}

void Extensions::ApplyRectToRectTransform(Object& target, Vec2 position, Vec2 size, bool centerElem) {
  RectTransform& rect = target.rect();
  if (centerElem) {
    rect.set_anchors(Vec2(0.5f), Vec2(0.5f));
    rect.set_pivot(Vec2(0.5f));
  }
  target.set_position({position, 0});
  rect.set_size_delta(size);
}

}  // namespace rilobix
