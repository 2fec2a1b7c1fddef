#pragma once

#include "engine/base/math.h"

namespace rilobix {

class Node;
class Object;

// An object's rectangle, hung in its parent's by two anchors. Anchors and pivot are fractions from the
// bottom-left corner; the object's position is that of the pivot.
class RectTransform {
 public:
  RectTransform(const RectTransform&) = delete;

  Vec2 anchor_min() const { return anchor_min_; }
  Vec2 anchor_max() const { return anchor_max_; }
  void set_anchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 pivot);

  // From the anchors to the pivot.
  Vec2 anchored_position() const { return anchored_position_; }
  void set_anchored_position(Vec2 position);
  // The size beyond the span of the anchors: simply the size when they coincide.
  Vec2 size_delta() const { return size_delta_; }
  void set_size_delta(Vec2 size);

  // The corners, each measured from its anchor. Setting one leaves the other in place.
  Vec2 offset_min() const { return anchored_position_ - size_delta_ * pivot_; }
  Vec2 offset_max() const { return offset_min() + size_delta_; }
  void set_offset_min(Vec2 offset) { set_offsets(offset, offset_max()); }
  void set_offset_max(Vec2 offset) { set_offsets(offset_min(), offset); }
  void set_offsets(Vec2 min, Vec2 max);

  // The resulting size; setting it keeps the anchors.
  Vec2 size() const;
  void set_size(Vec2 size);

  // In the object's own space, around the pivot.
  Rect bounds() const;
  // The smallest upright rectangle around the corners in world space.
  Rect world_bounds() const;

  // Applies the `rect` entry of a scene file.
  void read(const Node& node);

 private:
  friend class Object;

  explicit RectTransform(Object& owner) : owner_(owner) {}
  RectTransform(Object& owner, const RectTransform& original);

  Rect parent_bounds() const;
  Vec2 anchor_span() const { return parent_bounds().size() * (anchor_max_ - anchor_min_); }
  Vec2 anchor_point() const;
  // Stores the size and gives the local position.
  Vec2 resolve() const;
  void change(Vec2& field, Vec2 value);

  Object& owner_;
  Vec2 anchor_min_{0.5f};
  Vec2 anchor_max_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchored_position_;
  Vec2 size_delta_{100};
  mutable Vec2 size_;
};

}  // namespace rilobix
