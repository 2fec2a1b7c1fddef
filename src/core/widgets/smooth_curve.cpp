#include "core/widgets/smooth_curve.h"

#include <glm/ext/vector_double3.hpp>

#include <algorithm>
#include <cmath>

namespace rilobix {
namespace {

// The points weighted by the Bernstein polynomials. The weights are built outwards from the largest, so that
// the work is linear in the points and nothing overflows however many there are.
Vec3 point_at(std::span<const Vec3> points, double t) {
  constexpr double kNegligible = 1e-12;
  const int degree = static_cast<int>(points.size()) - 1;
  const int peak = std::min(degree, static_cast<int>(t * (degree + 1)));
  glm::dvec3 sum(points[peak]);
  double total = 1;
  const auto add = [&](int index, double weight) {
    sum += glm::dvec3(points[index]) * weight;
    total += weight;
  };
  double weight = 1;
  for (int i = peak; i < degree && weight > kNegligible; ++i)
    add(i + 1, weight *= (degree - i) * t / ((i + 1) * (1 - t)));
  weight = 1;
  for (int i = peak; i > 0 && weight > kNegligible; --i)
    add(i - 1, weight *= i * (1 - t) / ((degree - i + 1) * t));
  return Vec3(sum / total);
}

}  // namespace

std::vector<Vec3> SmoothCurve::MakeSmoothCurve(std::span<const Vec3> points, float smoothness) {
  if (points.size() < 2) return {points.begin(), points.end()};
  const std::size_t count = points.size() * static_cast<std::size_t>(std::lrint(std::max(smoothness, 1.0f)));
  std::vector<Vec3> curve;
  curve.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    curve.push_back(point_at(points, static_cast<double>(i) / static_cast<double>(count - 1)));
  return curve;
}

}  // namespace rilobix
