#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "engine/base/error.h"
#include "support/folders.h"
#include "support/launch.h"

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
    Launch earlier(arguments(into));
    earlier.wait_for_first_frame();
    std::this_thread::sleep_for(stay);
    if (!earlier.quit()) throw Error("the app failed to quit");
  };
  if (cache == Cache::kWarm) {
    home.emplace();
    start_and_quit(scene, {});
  }
  for (auto _ : state) {
    if (cache != Cache::kWarm) home.emplace();
    if (cache == Cache::kNewDevice) start_and_quit("Opening Scene", kOnTheOpeningScene);
    const auto start = Clock::now();
    Launch app(arguments(scene));
    app.wait_for_first_frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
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

}  // namespace
}  // namespace rilobix
