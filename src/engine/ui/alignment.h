#pragma once

#include "engine/base/math.h"

namespace rilobix {

enum class Alignment { top_left, top, top_right, left, center, right, bottom_left, bottom, bottom_right };

// 0 to 2, from the left and from the top.
constexpr int column_of(Alignment alignment) { return static_cast<int>(alignment) % 3; }
constexpr int row_of(Alignment alignment) { return static_cast<int>(alignment) / 3; }

// The axes, as indexes into a Vec2.
inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;

}  // namespace rilobix
