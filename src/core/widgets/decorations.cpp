/*
 * Moves or turns objects a little at every frame, for decoration. The spinners need no state
 * beyond their speed, while the aircraft measures its flight from the pose that on_start records
 * and returns to that pose at the end of each round.
 */
#include "core/widgets/decorations.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/base/clock.h"
#include "engine/scene/type.h"

namespace rilobix {

void RotateAnim::describe(Type<RotateAnim>& type) { type.field("speed", &RotateAnim::speed); }

void RotateAnim::on_frame() {
  // Multiplying on the right turns about the object's own axis, and normalizing keeps rounding
  // errors from building up over many frames.
  object().set_local_rotation(
      glm::normalize(object().local_rotation() * from_euler({0, 0, speed * app_clock().delta()})));
}

void RotateBar::describe(Type<RotateBar>& type) { type.base<RotateAnim>(); }

void AircraftController::describe(Type<AircraftController>& type) {
  type.field("flightDistance", &AircraftController::flightDistance);
}

void AircraftController::on_start() {
  startPos = object().position();
  startRot = to_euler(object().rotation());
  flightPoint = startPos + Vec3(flightDistance, 0, 0);
}

void AircraftController::on_frame() {
  constexpr Vec3 kRolling(0.5f, 0, 0);
  constexpr Vec3 kClimbing(0.5f, 0.3f, 0);
  constexpr Vec3 kNoseUp(30, 0, 0);
  constexpr float kDegreesPerFrame = 0.3f;

  Object& plane = object();
  // With a start at the origin and a flightDistance of 100, the plane rolls until x is 100 and
  // then climbs, until the test below finds it more than 100 from flightPoint.
  const bool climbs = glm::distance(plane.position(), 2.0f * flightPoint) <= flightDistance;
  plane.set_position(plane.position() + (climbs ? kClimbing : kRolling));
  if (climbs) {
    const Quat goal = from_euler(startRot + kNoseUp);
    // The angle between the two rotations. A quaternion and its negative are the same rotation,
    // hence the abs, and the min keeps a dot product rounded above 1 from making acos return NaN.
    const float left =
        glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(plane.rotation(), goal)))));
    // The fraction makes each turn 0.3 degrees whatever is left: with 3 degrees to go it is 0.1.
    // Close to the goal the goal itself is taken, which also avoids dividing by zero.
    plane.set_rotation(
        left <= kDegreesPerFrame ? goal : glm::slerp(plane.rotation(), goal, kDegreesPerFrame / left));
  }
  if (glm::distance(plane.position(), flightPoint) > flightDistance) {
    plane.set_position(startPos);
    plane.set_rotation(from_euler(startRot));
  }
}

}  // namespace rilobix
