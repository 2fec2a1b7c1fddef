#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace rilobix {

// What something asks of a layout along one axis.
struct Demand {
  float min = 0;
  float preferred = 0;
  float flexible = 0;  // its weight when spare room is shared out
};

// A stretch of one axis, measured from the left or from the top.
struct Stretch {
  float start = 0;
  float length = 0;

  bool operator==(const Stretch&) const = default;
};

// What items ask together when they stand one after the other, or side by side across the axis.
Demand demand_in_line(std::span<const Demand> items, float spacing);
Demand demand_abreast(std::span<const Demand> items);

// Everyone gets the minimum, then moves evenly towards the preferred length, then shares the rest by weight.
// What nobody takes goes around the items: `alignment` is 0 for the start, 0.5 the middle, 1 the end.
std::vector<Stretch> share_line(std::span<const Demand> items, Stretch room, float spacing, float alignment);
Stretch place_across(Demand item, Stretch room, float alignment);

// How many cells fit in `room`; at least one.
int cells_fitting(float room, float cell, float spacing);
float length_of_cells(int count, float cell, float spacing);

}  // namespace rilobix
