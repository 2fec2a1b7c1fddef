/*
 * Moves an object every frame along its own forward axis, and starts it again near startPoint once
 * it is as far from there as endPoint is. The direction of travel is held only in the object's
 * rotation, which face_the_end sets at the start and on resuming. on_frame uses endPoint just to
 * measure the length of the path.
 */
#include "timeline_lessons/props/scenery_mover.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/type.h"

namespace rilobix {

void MoveBetween2Points::describe(Type<MoveBetween2Points>& type) {
  using Self = MoveBetween2Points;
  type.field("startPoint", &Self::startPoint)
      .field("endPoint", &Self::endPoint)
      .field("speed", &Self::speed)
      .field("loop", &Self::loop)
      .field("savePositionForLaterReset", &Self::savePositionForLaterReset)
      .field("isWorking", &Self::isWorking)
      .operation("StopMoving", &Self::StopMoving)
      .operation("ResumeMoving", &Self::ResumeMoving)
      .operation("ResetPositions", &Self::ResetPositions);
}

Vec3 MoveBetween2Points::FindClosestPointToPath(Vec3 pathStart, Vec3 pathEnd, Vec3 point) {
  const Vec3 path = pathEnd - pathStart;
  // With equal ends the division below would be zero by zero.
  if (path == Vec3(0)) return pathStart;
  // From (0,0,0) to (10,0,0), the point (4,3,0) gives 40 / 100 = 0.4, hence (4,0,0). A point
  // behind the start gives a negative share, clamped to 0.
  return pathStart + path * std::clamp(glm::dot(point - pathStart, path) / glm::dot(path, path), 0.f, 1.f);
}

void MoveBetween2Points::on_create() {
  if (!savePositionForLaterReset) return;
  objectsToReset.push_back({object(), object().position(), object().rotation()});
  for (const Ref<Object>& child : object().children())
    objectsToReset.push_back({child, child->position(), child->rotation()});
}

void MoveBetween2Points::face_the_end() {
  const Vec3 way = endPoint - object().position();
  // An object already at the end has no direction to take, so it keeps its rotation.
  if (way == Vec3(0)) return;
  // The y is negated because a positive pitch turns +z downwards: a way of (0,1,1) gives -45
  // degrees.
  const float pitch = std::atan2(-way.y, std::hypot(way.x, way.z));
  object().set_rotation(from_euler(glm::degrees(Vec3(pitch, std::atan2(way.x, way.z), 0))));
}

void MoveBetween2Points::on_frame() {
  if (!isWorking) return;
  const Vec3 position = object().position();
  const Vec3 forward = object().rotation() * Vec3(0, 0, 1);
  // The check comes before the step, so the object can overshoot the end by up to one frame's
  // movement.
  if (glm::distance(position, startPoint) < glm::distance(startPoint, endPoint)) {
    object().set_position(position + forward * speed * app_clock().real_delta());
  } else if (loop) {
    object().set_position(startPoint + forward);
  }
}

void MoveBetween2Points::ResumeMoving() {
  set_enabled(true);
  isWorking = true;
  // The move must come before the turn, since face_the_end aims from the current position.
  object().set_position(FindClosestPointToPath(startPoint, endPoint, object().position()));
  face_the_end();
}

void MoveBetween2Points::ResetPositions() {
  for (const Pose& pose : objectsToReset) {
    if (!pose.object) continue;
    pose.object->set_position(pose.position);
    pose.object->set_rotation(pose.rotation);
  }
}

}  // namespace rilobix
