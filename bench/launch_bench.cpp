#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "app/app.h"
#include "desktop/shader_warm_up.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "real_window.h"
#include "support/folders.h"
#include "support/launch.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

// A new device has a fresh home on which the learner spent some seconds in the opening scene, as a sign-up
// takes, before the first lesson; a warm cache is the driver's from an earlier start into the same scene.
enum class Cache { kCold, kWarm, kNewDevice };

constexpr std::chrono::seconds kOnTheOpeningScene{6};

// From the start of the process to the first drawn frame; the memory is read a second later.
void LaunchInto(benchmark::State& state, const char* scene, Cache cache) {
  using Clock = std::chrono::steady_clock;
  std::optional<TempFolder> home;
  const auto arguments = [&](const char* into) {
    return std::vector<std::string>{"--home", home->path(), "--scene", into};
  };
  const auto start_and_quit = [&](const char* into, Clock::duration stay) {
    Launch earlier(arguments(into), launch_variables());
    earlier.wait_for_first_frame();
    std::this_thread::sleep_for(stay);
    if (!earlier.quit()) throw Error("the app failed to quit");
  };
  // A later day's cache holds what the earlier days compiled, the warm-up's work among it: a start into the
  // opening scene then finds every program there and runs no warm-up.
  const bool compiles_ahead = scene == std::string_view("Opening Scene");
  if (cache == Cache::kWarm) {
    home.emplace();
    Launch earlier(arguments(scene), launch_variables());
    if (compiles_ahead) earlier.wait_for(kWarmUpDone);
    earlier.wait_for_first_frame();
    if (!earlier.quit()) throw Error("the app failed to quit");
  }
  for (auto _ : state) {
    if (cache != Cache::kWarm) home.emplace();
    if (cache == Cache::kNewDevice) start_and_quit("Opening Scene", kOnTheOpeningScene);
    const auto start = Clock::now();
    Launch app(arguments(scene), launch_variables());
    const std::string logged = app.wait_for_first_frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (cache == Cache::kWarm && compiles_ahead && !text::contains(logged, kWarmUpKept))
      state.SkipWithError("the earlier start left programs to compile ahead");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["resident_MB"] = app.peak_resident_megabytes();
    if (!app.quit()) state.SkipWithError("the app failed to quit");
  }
}
const bool kRegistered = [] {
  const auto add = [](const char* scene, const char* short_name, Cache cache, const char* name) {
    benchmark::RegisterBenchmark(fmt::format("LaunchInto/{}/{}", name, short_name).c_str(), LaunchInto, scene,
                                 cache)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
  };
  for (const auto& [scene, short_name] :
       {std::pair("Opening Scene", "Opening"), std::pair("M1_L1", "M1_L1")}) {
    for (const auto& [cache, name] : {std::pair(Cache::kCold, "cold"), std::pair(Cache::kWarm, "warm")}) {
      add(scene, short_name, cache, name);
    }
  }
  add("M1_L1", "M1_L1", Cache::kNewDevice, "new-device");
  return true;
}();

// The peak resident memory of M1_L1 in a real window, as a learner has it: a launch into the lesson, whose
// memory is read once it has played for a few seconds, on a new home or on one that an earlier start left
// its cache. It needs a display, which `tools/bench` gives.
enum class Home { kNew, kKept };

void LessonMemoryInAWindow(benchmark::State& state, Home kind) {
  if (!has_a_display()) {
    state.SkipWithError("no display: run it through tools/bench");
    return;
  }
  const std::vector<std::string> window = launch_variables();
  std::optional<TempFolder> home;
  const auto arguments = [&] { return std::vector<std::string>{"--home", home->path(), "--scene", "M1_L1"}; };
  if (kind == Home::kKept) {
    home.emplace();
    Launch earlier(arguments(), window);
    earlier.wait_for_first_frame();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    if (!earlier.quit()) throw Error("the app failed to quit");
  }
  double peak = 0;
  for (auto _ : state) {
    if (kind == Home::kNew) home.emplace();
    Launch app(arguments(), window);
    app.wait_for_first_frame();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    peak = std::max(peak, app.peak_resident_megabytes());
    if (!app.quit()) state.SkipWithError("the app failed to quit");
  }
  state.counters["resident_MB"] = peak;
}
const bool kInAWindow = [] {
  for (const auto& [kind, name] : {std::pair(Home::kNew, "new-home"), std::pair(Home::kKept, "kept-cache")}) {
    benchmark::RegisterBenchmark(fmt::format("LessonMemoryInAWindow/{}", name).c_str(), LessonMemoryInAWindow,
                                 kind)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  return true;
}();

// The opening scene as a learner sees it while the programs are compiled ahead on a new home, or once an
// earlier start has compiled them all: the longest frame after the first, and the frames drawn each second.

// Keeps this thread, and the threads that it starts, on two cores, as a small device has.
class OnTwoCores {
 public:
  OnTwoCores() {
    sched_getaffinity(0, sizeof all_, &all_);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int core = 0, kept = 0; core < CPU_SETSIZE && kept < 2; ++core) {
      if (CPU_ISSET(core, &all_)) CPU_SET(core, &two), ++kept;
    }
    sched_setaffinity(0, sizeof two, &two);
  }
  ~OnTwoCores() { sched_setaffinity(0, sizeof all_, &all_); }
  OnTwoCores(const OnTwoCores&) = delete;

 private:
  cpu_set_t all_;
};

struct OpeningTimes {
  double longest_frame_seconds = 0;  // after the first
  double frames_per_second = 0;
  bool warmed_up = false;
};

// Frames drawn as a device draws them, one in each sixtieth of a second at most, for `length` or until a
// second after the warm-up is done, so that the frame that ends it counts too. A frame lasts from its start
// to the start of the next, its swap and the wait for the display among it.
OpeningTimes show_the_opening(const std::filesystem::path& home, std::chrono::steady_clock::duration length) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  constexpr auto kFrame = std::chrono::microseconds(16'667);
  const LogCapture logged;
  App app(as_a_learner_sees_it({.home = home, .compile_ahead = true}));
  renderer().set_drawing(true);
  OpeningTimes times;
  int frames = 0;
  const auto begin = Clock::now();
  auto end = begin + length;
  for (auto previous = begin; previous < end; ++frames) {
    const auto start = Clock::now();
    if (frames > 1)
      times.longest_frame_seconds = std::max(times.longest_frame_seconds, Seconds(start - previous).count());
    if (end == begin + length && logged.contains(kWarmUpDone)) end = start + std::chrono::seconds(1);
    app.frame(Seconds(start - std::exchange(previous, start)).count());
    std::this_thread::sleep_until(start + kFrame);
  }
  times.frames_per_second = frames / Seconds(Clock::now() - begin).count();
  times.warmed_up = logged.contains(kWarmUpDone) || logged.contains(kWarmUpKept);
  return times;
}

void OpeningFrames(benchmark::State& state, Home kind, bool two_cores) {
  constexpr auto kLongestWarmUp = std::chrono::seconds(60);
  constexpr auto kKeptCacheWatch = std::chrono::seconds(3);
  std::optional<TempFolder> home;
  if (kind == Home::kKept && !show_the_opening(home.emplace().path(), kLongestWarmUp).warmed_up)
    return state.SkipWithError("the warm-up did not end");
  std::optional<OnTwoCores> small_device;
  if (two_cores) small_device.emplace();
  double longest_frame_seconds = 0;
  double frames_per_second = 0;
  for (auto _ : state) {
    if (kind == Home::kNew) home.emplace();
    const OpeningTimes times =
        show_the_opening(home->path(), kind == Home::kNew ? kLongestWarmUp : kKeptCacheWatch);
    longest_frame_seconds = std::max(longest_frame_seconds, times.longest_frame_seconds);
    frames_per_second += times.frames_per_second;
    if (!times.warmed_up) state.SkipWithError("the warm-up did not end");
  }
  state.counters["longest_frame_ms"] = longest_frame_seconds * 1000;
  state.counters["fps"] = {frames_per_second, benchmark::Counter::kAvgIterations};
}
const bool kOpeningRegistered = [] {
  for (const auto& [kind, cores, name] : {std::tuple(Home::kNew, false, "OpeningFrames/new-home"),
                                          std::tuple(Home::kKept, false, "OpeningFrames/kept-cache"),
                                          std::tuple(Home::kNew, true, "OpeningFrames/new-home/two-cores")}) {
    benchmark::RegisterBenchmark(name, OpeningFrames, kind, cores)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  return true;
}();

}  // namespace
}  // namespace rilobix
