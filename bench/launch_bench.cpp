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

enum class Cache { kCold, kWarm };

// From the start of the process to the first drawn frame; the memory is read a second later. A warm cache is
// the driver's from an earlier start on the same home.
void LaunchInto(benchmark::State& state, const char* scene, Cache cache) {
  using Clock = std::chrono::steady_clock;
  std::optional<TempFolder> home;
  const auto arguments = [&] { return std::vector<std::string>{"--home", home->path(), "--scene", scene}; };
  if (cache == Cache::kWarm) {
    home.emplace();
    Launch earlier(arguments());
    earlier.wait_for_first_frame();
    if (!earlier.quit()) throw Error("the app failed to quit");
  }
  for (auto _ : state) {
    if (cache == Cache::kCold) home.emplace();
    const auto start = Clock::now();
    Launch app(arguments());
    app.wait_for_first_frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["resident_MB"] = app.peak_resident_megabytes();
    if (!app.quit()) state.SkipWithError("the app failed to quit");
  }
}
const bool kRegistered = [] {
  for (const auto& [scene, short_name] :
       {std::pair("Opening Scene", "Opening"), std::pair("M1_L1", "M1_L1")}) {
    for (const auto& [cache, name] : {std::pair(Cache::kCold, "cold"), std::pair(Cache::kWarm, "warm")}) {
      benchmark::RegisterBenchmark(fmt::format("LaunchInto/{}/{}", name, short_name).c_str(), LaunchInto,
                                   scene, cache)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(5);
    }
  }
  return true;
}();

}  // namespace
}  // namespace rilobix
