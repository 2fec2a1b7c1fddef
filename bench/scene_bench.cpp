/*
 * Times a frame with a thousand objects of one component each; the gap between the Idle and
 * Ticking runs shows what the on_frame overrides cost.
 */
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "engine/scene/type.h"
#include "support/folders.h"

namespace rilobix {
namespace {

class Idle : public Component {};

class Ticking : public Component {
  // The compiler must keep the increment, so the override is never empty.
  void on_frame() override { benchmark::DoNotOptimize(++frames_); }
  int frames_ = 0;
};

template <class Kind>
void FrameOfAThousandComponents(benchmark::State& state) {
  const TempFolder home;
  App app({.home = home.path(), .scene = "", .virtual_start = DateTime()});
  for (int i = 0; i < 1000; ++i) Object::create("Thing").add<Kind>();
  for (auto _ : state) app.frame(1.0 / 60);
}
BENCHMARK(FrameOfAThousandComponents<Idle>)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfAThousandComponents<Ticking>)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rilobix
