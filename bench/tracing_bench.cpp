/*
 * Times the smoothing of one fixed stroke, built once before the loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/widgets/smooth_curve.h"

namespace rilobix {
namespace {

void SmoothAStrokeOfThreeHundredPoints(benchmark::State& state) {
  std::vector<Vec3> stroke;
  // The last of the 300 points lies at 299 * 0.02 = 5.98 radians, just short of a full circle.
  for (float angle = 0; stroke.size() < 300; angle += 0.02f)
    stroke.emplace_back(std::cos(angle), std::sin(angle), 0);
  for (auto _ : state) benchmark::DoNotOptimize(SmoothCurve::MakeSmoothCurve(stroke, 10));
}
BENCHMARK(SmoothAStrokeOfThreeHundredPoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rilobix
