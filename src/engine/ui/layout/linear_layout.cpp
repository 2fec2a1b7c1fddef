/*
 * Lays children out along a main axis that the subclass names, sharing the room there and placing
 * each child by itself on the other axis. Asking and arranging both start from demands(), so what
 * the group requests matches how it later divides the room.
 */
#include "engine/ui/layout/linear_layout.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace rilobix {

void LinearLayout::describe(Type<LinearLayout>& type) {
  type.base<LayoutGroup>()
      .field("spacing", &LinearLayout::spacing)
      .field("widths", &LinearLayout::widths)
      .field("heights", &LinearLayout::heights);
}

void HorizontalLayout::describe(Type<HorizontalLayout>& type) { type.base<LinearLayout>(); }
void VerticalLayout::describe(Type<VerticalLayout>& type) { type.base<LinearLayout>(); }

std::vector<Demand> LinearLayout::demands(const std::vector<Ref<Object>>& children, int axis) const {
  const Sizing sizing = axis == kHorizontal ? widths : heights;
  std::vector<Demand> all;
  for (const Ref<Object>& child : children) {
    const float own = child->rect().size()[axis];
    // With equal minimum and preferred lengths and no weight, the child keeps its present size
    // whatever the room.
    Demand& demand = all.emplace_back(sizing == Sizing::own ? Demand{own, own} : demand_of(*child, axis));
    // A child that already asks for a weight of 3 keeps it; the others get 1.
    if (sizing == Sizing::expand) demand.flexible = std::max(demand.flexible, 1.f);
  }
  return all;
}

Demand LinearLayout::demand(int axis) {
  const std::vector<Demand> all = demands(members(), axis);
  // Spacing counts along the main axis only; across it the largest child decides.
  Demand total = axis == main_axis() ? demand_in_line(all, spacing) : demand_abreast(all);
  total.min += padding_along(axis);
  total.preferred += padding_along(axis);
  return total;
}

void LinearLayout::arrange(int axis) {
  const std::vector<Ref<Object>> children = members();
  const std::vector<Demand> all = demands(children, axis);
  std::vector<Stretch> places;
  if (axis == main_axis()) {
    places = share_line(all, room(axis), spacing, alignment_along(axis));
  } else {
    for (const Demand& each : all) places.push_back(place_across(each, room(axis), alignment_along(axis)));
  }
  // Demands, places and children share one order, so the index pairs them up.
  for (std::size_t index = 0; index < children.size(); ++index) place(*children[index], axis, places[index]);
}

}  // namespace rilobix
