#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "app/app.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "real_window.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

// A new device has a fresh home on which the learner spent some seconds in the opening scene, as a sign-up
// takes, before the first lesson; a warm cache holds the driver's shaders from an earlier entry into the same
// lesson.
enum class Cache { kCold, kWarm, kNewDevice };

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr auto kFrame = std::chrono::microseconds(16'667);
constexpr auto kOnTheOpeningScene = std::chrono::seconds(6);
// What a lesson shows first, when a learner sees every stall.
constexpr int kWatchedFrames = 5 * 60;

double seconds_taken_by(auto action) {
  const auto start = Clock::now();
  action();
  return Seconds(Clock::now() - start).count();
}

struct LessonTimes {
  double load_seconds = 0;
  double drawing_seconds = 0;
  double longest_frame_seconds = 0;  // after the first
  bool loaded = false;
};

// Frames drawn as a device draws them, one in each sixtieth of a second at most.
void show(App& app, Clock::duration length) {
  renderer().set_drawing(true);
  const auto end = Clock::now() + length;
  for (auto previous = Clock::now(); previous < end;) {
    const auto start = Clock::now();
    app.frame(Seconds(start - std::exchange(previous, start)).count());
    std::this_thread::sleep_until(start + kFrame);
  }
  renderer().set_drawing(false);
}

// The frame that reads and sets up a lesson, coming from a scene that was on the screen, and the lesson's
// first drawing; then the frames of its first seconds.
LessonTimes enter(const char* lesson, const TempFolder& home, Cache cache) {
  const bool new_device = cache == Cache::kNewDevice;
  App app(as_a_learner_sees_it({.home = home.path(),
                                .scene = new_device ? "Opening Scene" : "M1_MenuScene",
                                .compile_ahead = new_device}));
  show(app, new_device ? Clock::duration(kOnTheOpeningScene) : kFrame);

  const auto load = scenes().load(lesson);
  LessonTimes times{.load_seconds = seconds_taken_by([&] { app.frame(kFrameSeconds); })};
  renderer().set_drawing(true);
  times.drawing_seconds = seconds_taken_by([] { renderer().draw_frame(); });
  times.loaded = load->is_done();
  for (int frame = 1; frame < kWatchedFrames; ++frame) {
    times.longest_frame_seconds =
        std::max(times.longest_frame_seconds, seconds_taken_by([&] { app.frame(kFrameSeconds); }));
  }
  return times;
}

// What a learner waits for after a tap on a lesson, and the longest stall that follows.
void LoadALesson(benchmark::State& state, const char* lesson, Cache cache) {
  const LogCapture quiet;
  std::optional<TempFolder> home;
  if (cache == Cache::kWarm) enter(lesson, home.emplace(), cache);
  double load_seconds = 0;
  double drawing_seconds = 0;
  double longest_frame_seconds = 0;
  for (auto _ : state) {
    if (cache != Cache::kWarm) home.emplace();
    const LessonTimes times = enter(lesson, *home, cache);
    state.SetIterationTime(times.load_seconds + times.drawing_seconds);
    load_seconds += times.load_seconds;
    drawing_seconds += times.drawing_seconds;
    longest_frame_seconds = std::max(longest_frame_seconds, times.longest_frame_seconds);
    if (!times.loaded) state.SkipWithError("the lesson did not load");
  }
  state.counters["load_ms"] = {load_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["first_drawing_ms"] = {drawing_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["longest_frame_ms"] = longest_frame_seconds * 1000;
}
const bool kRegistered = [] {
  for (const char* lesson : {"M50_L1", "M1_L1", "M1_L2"}) {
    for (const auto& [cache, name] : {std::pair(Cache::kCold, "cold"), std::pair(Cache::kWarm, "warm"),
                                      std::pair(Cache::kNewDevice, "new-device")}) {
      benchmark::RegisterBenchmark(fmt::format("LoadALesson/{}/{}", name, lesson).c_str(), LoadALesson,
                                   lesson, cache)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(3);
    }
  }
  return true;
}();

}  // namespace
}  // namespace rilobix
