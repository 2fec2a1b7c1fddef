/*
 * Runs the registered benchmarks, or serves as the bare window's own process.
 */
#include <benchmark/benchmark.h>

#include <string_view>

#include "bare_window.h"

int main(int argc, char** argv) {
  // Comes first because ReportUnrecognizedArguments would reject this flag; the call never
  // returns.
  if (argc == 2 && std::string_view(argv[1]) == rilobix::kBareWindow) rilobix::show_a_bare_window();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
