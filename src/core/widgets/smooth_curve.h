#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace rilobix::SmoothCurve {

// The Bézier curve that has `points` as its control points, as `smoothness` (rounded, at least 1) times as
// many points.
std::vector<Vec3> MakeSmoothCurve(std::span<const Vec3> points, float smoothness);

}  // namespace rilobix::SmoothCurve
