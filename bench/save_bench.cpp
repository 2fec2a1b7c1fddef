#include <benchmark/benchmark.h>

#include "core/save/profile_codec.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "support/large_profile.h"

namespace rilobix {
namespace {

void DecodeLargeProfile(benchmark::State& state) {
  const std::string file = setting("RILOBIX_LARGE_PROFILE");
  const std::string bytes = file.empty() ? encode_profile(large_profile()) : files::read(file);
  for (auto _ : state) benchmark::DoNotOptimize(decode_profile(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  destroy_services();
}
BENCHMARK(DecodeLargeProfile)->Unit(benchmark::kMillisecond);

void EncodeLargeProfile(benchmark::State& state) {
  const UserData profile = large_profile();
  for (auto _ : state) benchmark::DoNotOptimize(encode_profile(profile));
  destroy_services();
}
BENCHMARK(EncodeLargeProfile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rilobix
