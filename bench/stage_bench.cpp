#include <benchmark/benchmark.h>

#include "app/app.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/world/camera.h"
#include "engine/render/world/drawable.h"
#include "engine/render/world/world_picture.h"
#include "engine/scene/world.h"
#include "engine/ui/painting.h"
#include "lesson_scene/tables/csv.h"
#include "support/folders.h"

namespace rilobix {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// As long as the dialogue lasts.
constexpr int kFrames = 420;

class Stage : public benchmark::Fixture {
 protected:
  void SetUp(benchmark::State&) override {
    app.emplace(AppOptions{.home = home.emplace().path(), .scene = "Stage", .virtual_start = DateTime()});
    for (int i = 0; i < 30; ++i) app->frame(kFrameSeconds);
    renderer().capture();
  }
  void TearDown(benchmark::State&) override {
    app.reset();
    home.reset();
  }

  std::optional<TempFolder> home;
  std::optional<App> app;
};

// With the argument 1 the camera moves, so that nothing of the last frame can be kept.
BENCHMARK_DEFINE_F(Stage, WholeFrame)(benchmark::State& state) {
  renderer().set_drawing(true);
  Object& camera = Camera::main()->object();
  for (auto _ : state) {
    camera.set_position(camera.position() + Vec3(0, 0, -0.001f * state.range(0)));
    app->frame(kFrameSeconds);  // The offscreen window finishes the driver's drawing.
  }
}
BENCHMARK_REGISTER_F(Stage, WholeFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Our own share: the frame up to the lists of what to draw, blend shapes included.
BENCHMARK_DEFINE_F(Stage, FrameOutsideGl)(benchmark::State& state) {
  DrawList list;
  for (auto _ : state) {
    app->frame(kFrameSeconds);
    std::vector<WorldItem> items;
    for (const Ref<Drawable>& drawable : enabled_components<Drawable>()) drawable->collect(items);
    for (const WorldItem& item : items) benchmark::DoNotOptimize(item.triangles->joint_boxes());
    list.clear();
    paint_canvases(list);
  }
}
BENCHMARK_REGISTER_F(Stage, FrameOutsideGl)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// Every row continues on a second line.
void ReadCsv(benchmark::State& state) {
  std::string table;
  for (int row = 0; row < state.range(0); ++row) table += "chat,n,\"le chat, la chatte\n\",animaux,m\n";
  for (auto _ : state) benchmark::DoNotOptimize(read_csv(table, CsvQuotes::grouping));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadCsv)->Range(512, 32768)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rilobix
