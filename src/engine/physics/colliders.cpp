/*
 * Tests points against shapes in each object's own space, and picks the collider that a probe of
 * the world hits. A probe goes through the enabled colliders, brings the point into the space of
 * each, asks contains, and keeps the hit of greatest prominence. Bounds serve that ranking, and
 * also give the box that contains tests a point against.
 */
#include "engine/physics/colliders.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

#include "engine/physics/physics.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

Rect bounds_of(const std::vector<Vec2>& points) {
  if (points.empty()) return {};
  Rect area{points.front(), points.front()};
  for (const Vec2& point : points) area = {glm::min(area.min, point), glm::max(area.max, point)};
  return area;
}

}  // namespace
namespace {

// The greater wins a probe.
std::pair<float, float> prominence(const Collider& collider) {
  const Vec2 size = collider.bounds().size() * Vec2(collider.object().world_scale());
  // The area is negated so that at equal z the smaller collider compares greater: areas 4 and 9
  // become -4 and -9, and -4 wins.
  return {collider.object().position().z, -std::abs(size.x * size.y)};
}

}  // namespace

void ContactCollider::describe(Type<ContactCollider>& type) {
  type.field("is_trigger", &ContactCollider::is_trigger)
      .field("trigger_entered", &ContactCollider::trigger_entered);
}

void ContactCollider::on_disable() { physics().forget_overlaps(*this); }

void BoxCollider::describe(Type<BoxCollider>& type) {
  type.base<ContactCollider>().field("size", &BoxCollider::size).field("offset", &BoxCollider::offset);
}

Rect BoxCollider::bounds() const {
  const Vec2 half = size.value_or(Vec2(1)) / 2.0f;
  const Rect area = !size && object().has_rect() ? object().rect().bounds() : Rect{-half, half};
  return {area.min + offset, area.max + offset};
}

void CircleCollider::describe(Type<CircleCollider>& type) {
  type.base<ContactCollider>()
      .field("radius", &CircleCollider::radius)
      .field("offset", &CircleCollider::offset);
}

bool CircleCollider::contains(Vec2 point) const { return glm::distance(point, offset) <= radius; }

void PolygonCollider::describe(Type<PolygonCollider>& type) {
  type.field("points", &PolygonCollider::points);
}

// Inside is where a ray to the right crosses the outline an odd number of times.
bool PolygonCollider::contains(Vec2 point) const {
  bool inside = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 from = points[i];
    const Vec2 to = points[(i + 1) % points.size()];
    // An edge counts only if exactly one end lies above the point; an end level with it counts as
    // below. So a ray through a corner is not miscounted, and the division below never meets a
    // level edge, whose height is zero.
    if ((from.y > point.y) == (to.y > point.y)) continue;
    inside ^= point.x < std::lerp(from.x, to.x, (point.y - from.y) / (to.y - from.y));
  }
  return inside;
}

Rect PolygonCollider::bounds() const { return bounds_of(points); }

void PathCollider::describe(Type<PathCollider>& type) {
  type.field("points", &PathCollider::points).field("radius", &PathCollider::radius);
}

bool PathCollider::contains(Vec2 point) const {
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The first round measures from the first point to itself, so that a path of a single point is
    // a disc.
    const Vec2 from = points[i == 0 ? 0 : i - 1];
    const Vec2 along = points[i] - from;
    // The share of the way along the segment where it comes nearest to the point, held to its
    // ends. From (0,0) to (10,0), the point (12,1) gives 1.2, cut to 1, so the distance is taken
    // from (10,0).
    const float share =
        along == Vec2() ? 0 : glm::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.0f, 1.0f);
    if (glm::distance(point, from + along * share) <= radius) return true;
  }
  return false;
}

Rect PathCollider::bounds() const {
  const Rect line = bounds_of(points);
  return {line.min - radius, line.max + radius};
}

Ref<Collider> collider_at(Vec2 point) {
  Ref<Collider> found;
  for (const Ref<Collider>& collider : enabled_components<Collider>()) {
    const Object& object = collider->object();
    // A probe has no depth, so it is given the object's own z before it is brought into the
    // object's space.
    if (!collider->contains(object.to_local({point, object.position().z}))) continue;
    if (!found || prominence(*collider) > prominence(*found)) found = collider;
  }
  return found;
}

}  // namespace rilobix
