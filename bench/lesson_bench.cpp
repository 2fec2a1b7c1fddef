#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <optional>
#include <utility>

#include "app/app.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

enum class Cache { kCold, kWarm };

double seconds_taken_by(auto action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct LessonTimes {
  double load_seconds = 0;
  double drawing_seconds = 0;
  bool loaded = false;
};

// The frame that reads and sets up a lesson, coming from the menu of an app that has shown none yet, and
// the lesson's first drawing.
LessonTimes enter(const char* lesson, const TempFolder& home) {
  App app({.home = home.path(), .scene = "M1_MenuScene", .virtual_start = DateTime::from_civil(2026, 3, 14)});
  app.frame(0.016);
  service<Renderer>().capture();

  const auto load = scenes().load(lesson);
  LessonTimes times{.load_seconds = seconds_taken_by([&] { app.frame(0.016); })};
  times.drawing_seconds = seconds_taken_by([] { service<Renderer>().capture(); });
  times.loaded = load->is_done();
  return times;
}

// What a learner waits for after a tap on a lesson. A warm cache holds the driver's shaders from an earlier
// entry into the same lesson.
void LoadALesson(benchmark::State& state, const char* lesson, Cache cache) {
  const LogCapture quiet;
  std::optional<TempFolder> home;
  if (cache == Cache::kWarm) enter(lesson, home.emplace());
  double load_seconds = 0;
  double drawing_seconds = 0;
  for (auto _ : state) {
    if (cache == Cache::kCold) home.emplace();
    const LessonTimes times = enter(lesson, *home);
    state.SetIterationTime(times.load_seconds + times.drawing_seconds);
    load_seconds += times.load_seconds;
    drawing_seconds += times.drawing_seconds;
    if (!times.loaded) state.SkipWithError("the lesson did not load");
  }
  state.counters["load_ms"] = {load_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["first_drawing_ms"] = {drawing_seconds * 1000, benchmark::Counter::kAvgIterations};
}
const bool kRegistered = [] {
  for (const char* lesson : {"M50_L1", "M1_L1", "M1_L2"}) {
    for (const auto& [cache, name] : {std::pair(Cache::kCold, "cold"), std::pair(Cache::kWarm, "warm")}) {
      benchmark::RegisterBenchmark(fmt::format("LoadALesson/{}/{}", name, lesson).c_str(), LoadALesson,
                                   lesson, cache)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime();
    }
  }
  return true;
}();

}  // namespace
}  // namespace rilobix
