#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <thread>

#include "app/app.h"
#include "engine/base/settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

double heap_megabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// Twenty seconds of the workshop at 1280x720 and 10 frames a second, drawn and paced as in the app. A
// recorder keeps up while a frame takes under 100 ms. Keeping its pictures would grow the heap by 550 MB.
void Record(benchmark::State& state, const char* object, const char* start) {
  using Clock = std::chrono::steady_clock;
  constexpr int kWarmUpFrames = 50;
  const LogCapture quiet;
  const TempFolder home;
  App app({.home = home.path(), .scene = "Recorders", .virtual_start = DateTime::from_civil(2026, 3, 14)});
  override_setting("RILOBIX_CAMERA", "testsrc2=size=1280x720:rate=30");
  renderer().set_drawing(true);
  app.frame(0.1);
  if (!find_object(object)->send_message(start)) state.SkipWithError("the recorder did not start");

  const auto paced_frame = [&] {
    const auto begun = Clock::now();
    app.frame(0.1);
    const std::chrono::duration<double> taken = Clock::now() - begun;
    std::this_thread::sleep_until(begun + std::chrono::milliseconds(100));
    return taken.count();
  };
  for (int frame = 0; frame < kWarmUpFrames; ++frame) paced_frame();
  const double heap_before = heap_megabytes();
  for (auto _ : state) state.SetIterationTime(paced_frame());
  state.counters["heap_growth_MB"] = heap_megabytes() - heap_before;
}

void as_recording(benchmark::internal::Benchmark* run) {
  run->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);
}

BENCHMARK_CAPTURE(Record, screen_frames, "Screen Recorder", "StartRecording")->Apply(as_recording);
BENCHMARK_CAPTURE(Record, camera_frames, "Camera Recorder", "StartRecording")->Apply(as_recording);
BENCHMARK_CAPTURE(Record, screen_video, "AndroidUtils", "StartRecord")->Apply(as_recording);
BENCHMARK_CAPTURE(Record, camera_movie, "Lesson", "startRecording")->Apply(as_recording);

}  // namespace
}  // namespace rilobix
