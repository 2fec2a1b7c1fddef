#include <benchmark/benchmark.h>

#include "app/app.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

// From the request to the first drawn frame, coming from the menu of an app that has shown no lesson yet.
// The target is 150 ms.
void LoadALesson(benchmark::State& state, const char* lesson) {
  const LogCapture quiet;
  const TempFolder home;
  for (auto _ : state) {
    state.PauseTiming();
    {
      App app(
          {.home = home.path(), .scene = "M1_MenuScene", .virtual_start = DateTime::from_civil(2026, 3, 14)});
      app.frame(0.016);
      service<Renderer>().capture();
      state.ResumeTiming();

      const auto load = scenes().load(lesson);
      app.frame(0.016);
      benchmark::DoNotOptimize(service<Renderer>().capture());

      state.PauseTiming();
      if (!load->is_done()) state.SkipWithError("the lesson did not load");
    }
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(LoadALesson, M50_L1, "M50_L1")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadALesson, M1_L1, "M1_L1")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadALesson, M1_L2, "M1_L2")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rilobix
