#include <benchmark/benchmark.h>

#include <chrono>

#include "app/app.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

double seconds_taken_by(auto action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The frame that reads and sets up a lesson, coming from the menu of an app that has shown none yet. The
// target is 150 ms. The first drawing is counted apart: it is mostly the driver compiling shaders.
void LoadALesson(benchmark::State& state, const char* lesson) {
  const LogCapture quiet;
  const TempFolder home;
  double drawing_seconds = 0;
  for (auto _ : state) {
    App app(
        {.home = home.path(), .scene = "M1_MenuScene", .virtual_start = DateTime::from_civil(2026, 3, 14)});
    app.frame(0.016);
    service<Renderer>().capture();

    const auto load = scenes().load(lesson);
    state.SetIterationTime(seconds_taken_by([&] { app.frame(0.016); }));
    drawing_seconds += seconds_taken_by([] { service<Renderer>().capture(); });
    if (!load->is_done()) state.SkipWithError("the lesson did not load");
  }
  state.counters["first_drawing_ms"] = {drawing_seconds * 1000, benchmark::Counter::kAvgIterations};
}
BENCHMARK_CAPTURE(LoadALesson, M50_L1, "M50_L1")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(LoadALesson, M1_L1, "M1_L1")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(LoadALesson, M1_L2, "M1_L2")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace rilobix
