/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle's size and local
 * position. The setters store these inputs and mark the owner stale; the result is worked out
 * later, when size() has the owner refresh itself. resolve() measures against the parent's bounds,
 * which call the parent's size() and so bring the parent up to date first. read() goes through the
 * same setters.
 */
#include "engine/scene/rect_transform.h"

#include <glm/common.hpp>

#include "engine/base/text.h"
#include "engine/scene/object.h"
#include "engine/scene/values.h"

namespace rilobix {
namespace {

Vec4 named_anchors(const Node& node) {
  static const std::pair<std::string, Vec4> kNames[] = {
      {"top_left", {0, 1, 0, 1}},       {"top", {0.5, 1, 0.5, 1}},        {"top_right", {1, 1, 1, 1}},
      {"left", {0, 0.5, 0, 0.5}},       {"center", {0.5, 0.5, 0.5, 0.5}}, {"right", {1, 0.5, 1, 0.5}},
      {"bottom_left", {0, 0, 0, 0}},    {"bottom", {0.5, 0, 0.5, 0}},     {"bottom_right", {1, 0, 1, 0}},
      {"fill", {0, 0, 1, 1}},           {"fill_top", {0, 1, 1, 1}},       {"fill_bottom", {0, 0, 1, 0}},
      {"fill_left", {0, 0, 0, 1}},      {"fill_right", {1, 0, 1, 1}},     {"fill_width", {0, 0.5, 1, 0.5}},
      {"fill_height", {0.5, 0, 0.5, 1}}};
  std::vector<std::string> known;
  for (const auto& [name, anchors] : kNames) {
    if (name == node.as_text()) return anchors;
    known.push_back(name);
  }
  node.fail("unknown anchor \"" + node.as_text() + "\"" + text::suggestion(node.as_text(), known));
}

}  // namespace

RectTransform::RectTransform(Object& owner, const RectTransform& original)
    : owner_(owner),
      anchor_min_(original.anchor_min_),
      anchor_max_(original.anchor_max_),
      pivot_(original.pivot_),
      anchored_position_(original.anchored_position_),
      size_delta_(original.size_delta_) {}

// An equal value returns early, so writing the same layout again neither marks the owner stale nor
// raises its revision.
void RectTransform::change(Vec2& field, Vec2 value) {
  if (field == value) return;
  field = value;
  owner_.mark_stale();
  owner_.touch();
}

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  change(anchor_min_, min);
  change(anchor_max_, max);
}

void RectTransform::set_pivot(Vec2 pivot) { change(pivot_, pivot); }
void RectTransform::set_size_delta(Vec2 size) { change(size_delta_, size); }
void RectTransform::set_size(Vec2 size) { set_size_delta(size - anchor_span()); }

void RectTransform::set_anchored_position(Vec2 position) {
  if (anchored_position_ == position) return;
  anchored_position_ = position;
  // No touch() here, unlike in change(): a plain move does not count towards the owner's revision.
  owner_.mark_stale();
}

void RectTransform::set_offsets(Vec2 min, Vec2 max) {
  // The size must be set first, since the next line reads size_delta_. With min (10, 20), max
  // (110, 60) and a centred pivot, the size delta becomes (100, 40) and the position (60, 40).
  set_size_delta(max - min);
  set_anchored_position(min + size_delta_ * pivot_);
}

Vec2 RectTransform::size() const {
  owner_.refresh();
  return size_;
}

// The pivot is the origin: a size of 100 x 40 with pivot (0, 1) spans (0, -40) to (100, 0).
Rect RectTransform::bounds() const { return {-size() * pivot_, size() * (1.0f - pivot_)}; }

Rect RectTransform::world_bounds() const {
  const Rect local = bounds();
  const Vec2 first(owner_.to_world({local.min, 0}));
  Rect world{first, first};
  for (const Vec2& corner : {local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
    const Vec2 point(owner_.to_world({corner, 0}));
    world = {glm::min(world.min, point), glm::max(world.max, point)};
  }
  return world;
}

Rect RectTransform::parent_bounds() const {
  return owner_.parent_ && owner_.parent_->rect_ ? owner_.parent_->rect_->bounds() : Rect();
}

Vec2 RectTransform::anchor_point() const {
  const Rect parent = parent_bounds();
  // With separate anchors the pivot picks the point between them, so anchors 0 and 1 with pivot
  // 0.5 give the middle of the parent.
  return parent.min + parent.size() * glm::mix(anchor_min_, anchor_max_, pivot_);
}

Vec2 RectTransform::resolve() const {
  // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give a width of 380.
  size_ = anchor_span() + size_delta_;
  return anchor_point() + anchored_position_;
}

void RectTransform::read(const Node& node) {
  node.allow_only({"anchor", "pivot", "position", "size", "margin"});
  if (const Node* anchor = node.find("anchor")) {
    Vec4 corners;
    if (anchor->is_scalar()) {
      corners = named_anchors(*anchor);
      // A named anchor moves the pivot to the midpoint of its anchors, so "top_left" gives (0, 1)
      // and "fill_top" (0.5, 1). Anchors given as numbers leave the pivot alone.
      set_pivot(Vec2(corners.x + corners.z, corners.y + corners.w) * 0.5f);
    } else if (anchor->items().size() == 2) {
      corners = Vec4(read_value<Vec2>(*anchor), read_value<Vec2>(*anchor));
    } else {
      corners = read_value<Vec4>(*anchor);
    }
    set_anchors({corners.x, corners.y}, {corners.z, corners.w});
    set_anchored_position({});
    // An axis whose anchors differ starts out filling their span; the other axis keeps its size.
    // The entries below come later so that they can replace these defaults.
    set_size_delta(glm::mix(size_delta_, Vec2(), glm::notEqual(anchor_min_, anchor_max_)));
  }
  if (const Node* pivot = node.find("pivot")) set_pivot(read_value<Vec2>(*pivot));
  if (const Node* size = node.find("size")) set_size_delta(read_value<Vec2>(*size));
  if (const Node* position = node.find("position")) set_anchored_position(read_value<Vec2>(*position));
  if (const Node* margin = node.find("margin")) {
    const Vec4 sides = read_value<Vec4>(*margin);  // left, top, right, bottom
    const auto stretched = glm::notEqual(anchor_min_, anchor_max_);
    // Margins apply to stretched axes only. Right and top are negated because offsets grow right
    // and up: 10, 20, 30, 40 under "fill" gives offsets (10, 40) and (-30, -20).
    set_offsets(glm::mix(offset_min(), Vec2(sides.x, sides.w), stretched),
                glm::mix(offset_max(), Vec2(-sides.z, -sides.y), stretched));
  }
}

}  // namespace rilobix
