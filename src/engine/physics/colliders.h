#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace rilobix {

// An area in its object's xy plane, which point probes find.
class Collider : public Component {
 public:
  // Both in the object's own space.
  virtual bool contains(Vec2 point) const = 0;
  virtual Rect bounds() const = 0;
};

// A collider that bodies meet, and that gives its shape to a RigidBody on the same object.
class ContactCollider : public Collider {
 public:
  static void describe(Type<ContactCollider>& type);

  // Bodies pass through a trigger.
  bool is_trigger = false;
  // Raised on both, each with the other, when a trigger and another collider begin to overlap. One of the two
  // must belong to a body.
  Event<Ref<ContactCollider>> trigger_entered;

  virtual bool is_round() const = 0;

  void on_disable() override;
};

class BoxCollider : public ContactCollider {
 public:
  static void describe(Type<BoxCollider>& type);

  // Without a size it follows the object's rectangle, or else is one unit each way.
  std::optional<Vec2> size;
  Vec2 offset;

  bool contains(Vec2 point) const override { return bounds().contains(point); }
  Rect bounds() const override;
  bool is_round() const override { return false; }
};

class CircleCollider : public ContactCollider {
 public:
  static void describe(Type<CircleCollider>& type);

  float radius = 0.5f;
  Vec2 offset;

  bool contains(Vec2 point) const override;
  Rect bounds() const override { return {offset - radius, offset + radius}; }
  bool is_round() const override { return true; }
};

// An outline of any form, such as a letter's. It serves point probes only.
class PolygonCollider : public Collider {
 public:
  static void describe(Type<PolygonCollider>& type);

  std::vector<Vec2> points;

  bool contains(Vec2 point) const override;
  Rect bounds() const override;
};

// All within `radius` of a line through the points, such as a stroke of a pen. It serves point probes only.
class PathCollider : public Collider {
 public:
  static void describe(Type<PathCollider>& type);

  std::vector<Vec2> points;
  float radius = 0.5f;

  bool contains(Vec2 point) const override;
  Rect bounds() const override;
};

// The enabled collider over a point of the world: of several the one in front (with the greatest z), and of
// those the smallest. Missing if there is none.
Ref<Collider> collider_at(Vec2 point);

}  // namespace rilobix
