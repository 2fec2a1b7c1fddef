#include <benchmark/benchmark.h>

#include <thread>

#include "core/save/profile_codec.h"
#include "engine/base/base_state.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "support/large_profile.h"

namespace rilobix {
namespace {

// Once a process has started a thread, glibc's allocator takes a lock at every call for the rest of its life,
// which makes a decode about a fifth slower. The app always has other threads (sound, the GL driver's), so
// the save files are timed with one started, and take the same whether they run alone or after others.
void with_threads_as_in_the_app() {
  std::thread([] {}).join();
}

void DecodeLargeProfile(benchmark::State& state) {
  const Installed<BaseState> base;
  with_threads_as_in_the_app();
  const std::string file = setting("RILOBIX_LARGE_PROFILE");
  const std::string bytes = file.empty() ? encode_profile(large_profile()) : files::read(file);
  for (auto _ : state) benchmark::DoNotOptimize(decode_profile(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(DecodeLargeProfile)->Unit(benchmark::kMillisecond);

void EncodeLargeProfile(benchmark::State& state) {
  const Installed<BaseState> base;
  with_threads_as_in_the_app();
  const UserData profile = large_profile();
  for (auto _ : state) benchmark::DoNotOptimize(encode_profile(profile));
}
BENCHMARK(EncodeLargeProfile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rilobix
