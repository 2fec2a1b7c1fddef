#include <benchmark/benchmark.h>
#include <malloc.h>

#include "app/app.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"

namespace rilobix {
namespace {

double allocated_megabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// Goes round the scenes of the course, drawing each. The growth is from the end of the second round, when
// every cache is full, to the same place of the last.
void LoadTwoHundredScenes(benchmark::State& state) {
  const log::Sink console = log::redirect([](log::Level, std::string_view) {});
  const TempFolder home;
  App app({.home = home.path(), .scene = "", .virtual_start = DateTime::from_civil(2026, 3, 14)});
  const auto go_round = [&] {
    for (const std::string& scene : scenes().build_list()) {
      scenes().load(scene);
      for (int frame = 0; frame < 3; ++frame) app.frame(0.1);
      renderer().capture();
    }
  };
  go_round();
  go_round();
  const double before = allocated_megabytes();
  for (auto _ : state) {
    for (std::size_t loaded = 0; loaded < 200; loaded += scenes().build_list().size()) go_round();
  }
  state.counters["growth_MB"] = allocated_megabytes() - before;
  log::redirect(console);
}
BENCHMARK(LoadTwoHundredScenes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace rilobix
