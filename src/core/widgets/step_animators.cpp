/*
 * StepAnimator holds the whole tour, and its subclasses only say how to read and write the
 * property and how fast it changes. While move is on, each frame takes one limited step towards
 * the current target and advances step_ on arrival. A step_ past the end of the list stands for
 * the way back to start_, which on_start records.
 */
#include "core/widgets/step_animators.h"

#include <glm/geometric.hpp>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

Vec3 move_towards(Vec3 from, Vec3 to, float at_most) {
  // From 0 to 10 with at most 4, the results are 4, 8 and then 10. Equal points return early, so
  // the distance is never zero in the division.
  const float distance = glm::distance(from, to);
  return distance <= at_most ? to : from + (to - from) * (at_most / distance);
}

}  // namespace

void StepAnimator::describe(Type<StepAnimator>& type) {
  type.field("move", &StepAnimator::move).field("distanceTolerance", &StepAnimator::distanceTolerance);
}

void StepAnimator::restart(bool moving) {
  // start_ is kept, so a tour restarted halfway still ends where the first one began.
  move = moving;
  step_ = 0;
}

void StepAnimator::on_frame() {
  if (!move) return;
  // An empty list goes straight to the way back.
  const bool returning = step_ >= steps_.size();
  const Vec3 target = returning ? start_ : steps_[step_];
  set_value(move_towards(value(), target, rate() * app_clock().delta()));
  // Being within the tolerance is enough and the value is not snapped to the target, so a tour can
  // end up to distanceTolerance away from start_.
  if (glm::distance(value(), target) > distanceTolerance) return;
  if (returning) {
    // step_ stays past the end, so turning move on again without restart only repeats the way
    // back.
    move = false;
  } else {
    ++step_;
  }
}

void ObjectMover::describe(Type<ObjectMover>& type) {
  type.base<StepAnimator>()
      .field("positions", &ObjectMover::steps_)
      .field("speed", &ObjectMover::speed)
      .operation("MoveIt", &ObjectMover::MoveIt)
      .operation("ShowIt", &ObjectMover::ShowIt)
      .operation("HideIt", &ObjectMover::HideIt);
}

void RotateIt::describe(Type<RotateIt>& type) {
  type.base<StepAnimator>().field("Angles", &RotateIt::steps_).operation("Rotate", &RotateIt::Rotate);
}

void RotateIt::set_value(Vec3 angles) {
  angles_ = angles;
  object().set_local_rotation(from_euler(angles));
}

void SacaleIt::describe(Type<SacaleIt>& type) {
  type.base<StepAnimator>().field("scales", &SacaleIt::steps_).operation("ScaleIt", &SacaleIt::ScaleIt);
}

void SacaleIt::on_frame() {
  if (move) log::debug("({}, {})", step_, steps_.size());
  StepAnimator::on_frame();
}

}  // namespace rilobix
