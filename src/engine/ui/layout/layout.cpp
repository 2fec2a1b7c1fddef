/*
 * Arranges a tree of objects from the top down, first all widths and then all heights, since a
 * height may depend on the width. A layout skips its whole subtree while its object's revision and
 * size match those it recorded last time. What an object asks for is gathered by demand_of(),
 * which fitters use to size their own object. Groups turn a member's slot, measured from the left
 * or top, into anchors, size and position through place().
 */
#include "engine/ui/layout/layout.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/search.h"

namespace rilobix {

namespace {

void arrange_tree(Object& object, int axis, std::vector<Ref<Layout>>& arranged) {
  const Ref<Layout> fitter = enabled_on<SizeFitter>(object);
  const Ref<Layout> group = enabled_on<LayoutGroup>(object);
  // Nothing below a layout can have changed unless its revision or its size has.
  if (const Ref<Layout>& any = group ? group : fitter; any && any->is_up_to_date()) return;
  // The fitter goes first, so that the group divides the size its object has just been given.
  // Children follow after both, because a group may resize them.
  for (const Ref<Layout>& layout : {fitter, group}) {
    if (!layout) continue;
    layout->arrange(axis);
    arranged.push_back(layout);
  }
  for (int index = 0; index < object.child_count(); ++index) {
    if (Object& child = object.child(index); child.active()) arrange_tree(child, axis, arranged);
  }
}

}  // namespace

Demand demand_of(const Object& object, int axis) {
  std::vector<Demand> demands;
  for (const auto& component : object.components()) {
    auto* source = as_a<LayoutSource>(*component);
    if (source && component->enabled()) demands.push_back(source->demand(axis));
  }
  // Several sources on one object do not add up: the largest value of each kind counts.
  Demand demand = demand_abreast(demands);
  if (const Ref<LayoutElement> element = enabled_on<LayoutElement>(object)) {
    if (element->min[axis] >= 0) demand.min = element->min[axis];
    if (element->preferred[axis] >= 0) demand.preferred = element->preferred[axis];
    if (element->flexible[axis] >= 0) demand.flexible = element->flexible[axis];
  }
  // The element may have raised the minimum: a minimum of 50 over a preferred 30 makes both 50.
  demand.preferred = std::max(demand.preferred, demand.min);
  return demand;
}

void update_layout(Object& root) {
  std::vector<Ref<Layout>> arranged;
  arrange_tree(root, kHorizontal, arranged);
  arrange_tree(root, kVertical, arranged);
  // Marked only after both passes; marking in the first would make the second skip the heights. A
  // layout that ran in both is listed twice, which does no harm.
  for (const Ref<Layout>& layout : arranged) layout->mark_up_to_date();
}

void rebuild_layout(Object& root) {
  // Touching changes the revision, so the up-to-date check in arrange_tree() no longer stops at
  // these layouts.
  for (const Ref<Layout>& layout : root.all_in_children<Layout>()) layout->object().touch();
  update_layout(root);
}

bool Layout::is_up_to_date() const {
  return arranged_revision_ == object().revision() && arranged_size_ == object().rect().size();
}

void Layout::mark_up_to_date() {
  arranged_size_ = object().rect().size();
  arranged_revision_ = object().revision();
}

void LayoutElement::describe(Type<LayoutElement>& type) {
  type.field("min", &LayoutElement::min)
      .field("preferred", &LayoutElement::preferred)
      .field("flexible", &LayoutElement::flexible)
      .field("ignored", &LayoutElement::ignored);
}

void SizeFitter::describe(Type<SizeFitter>& type) {
  type.field("width", &SizeFitter::width).field("height", &SizeFitter::height);
}

void SizeFitter::arrange(int axis) {
  if (!(axis == kHorizontal ? width : height)) return;
  RectTransform& rect = object().rect();
  Vec2 size_delta = rect.size_delta();
  // Only the difference is added, because size_delta need not equal the size: with a size of 120,
  // a delta of 20 and a preferred 150, the delta becomes 50.
  size_delta[axis] += demand_of(object(), axis).preferred - rect.size()[axis];
  rect.set_size_delta(size_delta);
}

void LayoutGroup::describe(Type<LayoutGroup>& type) {
  type.field("padding", &LayoutGroup::padding).field("align", &LayoutGroup::align);
}

std::vector<Ref<Object>> LayoutGroup::members() const {
  std::vector<Ref<Object>> members = object().children();
  std::erase_if(members, [](const Ref<Object>& child) {
    const Ref<LayoutElement> element = enabled_on<LayoutElement>(*child);
    return !child->active() || (element && element->ignored);
  });
  return members;
}

Stretch LayoutGroup::room(int axis) const {
  // Padding of 10 and 20 in a width of 200 leaves a stretch that starts at 10 and is 170 long.
  return {padding[axis], object().rect().size()[axis] - padding_along(axis)};
}

float LayoutGroup::alignment_along(int axis) const {
  // Column or row 0, 1, 2 becomes 0, 0.5, 1, the fractions that the layout rules expect.
  return static_cast<float>(axis == kHorizontal ? column_of(align) : row_of(align)) / 2;
}

void LayoutGroup::place(Object& member, int axis, Stretch stretch) {
  // It keeps its slot but stays under the finger, and is laid out again when it is let go.
  if (ui_events().dragged() == &member) return;

  constexpr Vec2 kTopLeft{0, 1};
  RectTransform& rect = member.rect();
  // Read as the real size, which keeps the other axis as long as it was once the anchors meet in
  // one point.
  Vec2 size = rect.size();
  Vec2 position = rect.anchored_position();
  size[axis] = stretch.length;
  // Heights are measured down from the top while y grows upwards, hence the signs. A start of 10,
  // a length of 40 and a pivot at 0.5 give -30.
  position[axis] = axis == kHorizontal ? stretch.start + stretch.length * rect.pivot().x
                                       : -stretch.start - stretch.length * (1 - rect.pivot().y);
  rect.set_anchors(kTopLeft, kTopLeft);
  rect.set_size_delta(size);
  rect.set_anchored_position(position);
}

}  // namespace rilobix
