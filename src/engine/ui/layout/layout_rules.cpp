/*
 * Pure arithmetic on lengths along one axis, without objects or state. Groups add up or compare
 * demands here to state their own, then hand in the room they got and receive a stretch for each
 * item in the same order.
 */
#include "engine/ui/layout/layout_rules.h"

#include <algorithm>
#include <cmath>

namespace rilobix {

Demand demand_in_line(std::span<const Demand> items, float spacing) {
  // Three items have two gaps. The empty case stands apart because the unsigned size() - 1 would
  // wrap round to a huge number.
  const float gaps = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
  Demand total{gaps, gaps, 0};
  for (const Demand& item : items) {
    total.min += item.min;
    total.preferred += item.preferred;
    total.flexible += item.flexible;
  }
  return total;
}

Demand demand_abreast(std::span<const Demand> items) {
  Demand largest;
  for (const Demand& item : items) {
    largest.min = std::max(largest.min, item.min);
    largest.preferred = std::max(largest.preferred, item.preferred);
    largest.flexible = std::max(largest.flexible, item.flexible);
  }
  return largest;
}

std::vector<Stretch> share_line(std::span<const Demand> items, Stretch room, float spacing, float alignment) {
  const Demand total = demand_in_line(items, spacing);
  const float give = total.preferred - total.min;
  // Two items with minimum 50 and preferred 100 in a room of 150 go halfway, to 75 each. Below the
  // total minimum this stays 0 and the items run past the room.
  const float towards_preferred = give > 0 ? std::clamp((room.length - total.min) / give, 0.f, 1.f) : 1;
  const float spare = std::max(0.f, room.length - total.preferred);
  const float per_weight = total.flexible > 0 ? spare / total.flexible : 0;

  std::vector<Stretch> places;
  // Flexible items use up the spare room, so there is nothing left to align.
  float position = room.start + (total.flexible > 0 ? 0 : spare * alignment);
  for (const Demand& item : items) {
    const float length = std::lerp(item.min, item.preferred, towards_preferred) + item.flexible * per_weight;
    places.push_back({position, length});
    position += length + spacing;
  }
  return places;
}

Stretch place_across(Demand item, Stretch room, float alignment) {
  const float wanted = item.flexible > 0 ? room.length : std::min(item.preferred, room.length);
  // The minimum wins even over the room: 120 in a room of 100, aligned at 0.5, starts 10 before
  // it.
  const float length = std::max(item.min, wanted);
  return {room.start + (room.length - length) * alignment, length};
}

int cells_fitting(float room, float cell, float spacing) {
  constexpr float kRoundingSlack = 0.001f;
  constexpr float kMostCells = 1e6f;
  if (cell + spacing <= 0) return 1;
  // The last cell needs no gap, so one spacing is added to the room: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The slack saves an exact fit from rounding, and the upper
  // bound keeps the conversion to int in range.
  return static_cast<int>(std::clamp((room + spacing + kRoundingSlack) / (cell + spacing), 1.f, kMostCells));
}

float length_of_cells(int count, float cell, float spacing) {
  return count > 0 ? static_cast<float>(count) * (cell + spacing) - spacing : 0;
}

}  // namespace rilobix
