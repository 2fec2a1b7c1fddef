#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "app/app.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/painting.h"
#include "support/folders.h"

namespace rilobix {
namespace {

Object& spawn(std::string_view prefab, Ref<Object> parent = nullptr) {
  return assets().load<Prefab>(fmt::format("prefabs/ui/{}", prefab))->instantiate(std::move(parent));
}

// Our own share of a frame: all of it up to the finished draw list. With the argument 1, a label changes in
// every frame, so that the grid is laid out again too.
void FrameOfTwoHundredLabelledControls(benchmark::State& state) {
  const TempFolder home;
  App app({.home = home.path(), .scene = "", .virtual_start = DateTime()});
  Object& canvas = spawn("canvas");
  spawn("background", canvas);
  Object& page = Object::create("Page", canvas);
  page.rect().set_size({1280, 720});
  page.add<GridLayout>().cell_size = {128, 36};
  for (int i = 0; i < 200; ++i) {
    spawn(i % 2 ? "text_button" : "tile", page).in_children<Label>()->set_text(fmt::format("Réponse {}", i));
  }

  const Ref<Label> counter = page.in_children<Label>();
  DrawList list;
  for (int frame = 0; auto _ : state) {
    if (state.range(0)) counter->set_text(std::to_string(++frame));
    app.frame(1.0 / 60);
    list.clear();
    paint_canvases(list);
  }
  renderer().capture();
  state.counters["draw_calls"] = renderer().draw_calls();
}
BENCHMARK(FrameOfTwoHundredLabelledControls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rilobix
