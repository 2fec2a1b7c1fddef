#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bare_window.h"
#include "desktop/window.h"
#include "engine/base/error.h"
#include "engine/engine_state.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_block.h"
#include "real_window.h"
#include "support/folders.h"
#include "support/launch.h"

namespace rilobix {
namespace {

constexpr std::string_view kSubtitle =
    "Bonjour, je m'appelle <color=#e0457b>Rilo</color> ! Et toi, comment t'appelles-tu ?";

void ShapeAndLayOutASubtitle(benchmark::State& state) {
  const EngineState engine;
  for (auto _ : state) {
    TextBlock block;
    block.set_text(kSubtitle);
    block.set_box({{0, 0}, {400, 100}});
    benchmark::DoNotOptimize(block.line_count());
  }
}
BENCHMARK(ShapeAndLayOutASubtitle)->Unit(benchmark::kMicrosecond);

void AskForAnUnchangedSubtitle(benchmark::State& state) {
  const EngineState engine;
  TextBlock block;
  for (auto _ : state) {
    block.set_text(kSubtitle);
    block.set_box({{0, 0}, {400, 100}});
    benchmark::DoNotOptimize(block.line_count());
  }
}
BENCHMARK(AskForAnUnchangedSubtitle);

void BatchTwoHundredLabelledButtons(benchmark::State& state) {
  const EngineState engine;
  const Paint face{Texture::load(repository_path("content/ui/button.svg"))};
  std::vector<std::pair<Rect, TextBlock>> buttons(200);
  for (int i = 0; auto& [rect, label] : buttons) {
    const Vec2 corner(i % 10 * 128, i / 10 * 36);
    rect = {corner, corner + Vec2(124, 34)};
    label.set_text(fmt::format("Réponse {}", i++));
    label.set_style({.size = 18, .horizontal = HorizontalAlign::kCenter, .vertical = VerticalAlign::kMiddle});
    label.set_box(rect);
  }
  DrawList list;
  for (auto _ : state) {
    list.clear();
    for (const auto& [rect, label] : buttons) {
      list.add_sliced(rect, face);
      label.draw(list, kBlack);
    }
  }
  state.counters["draw_calls"] = list.batch_count();
}
BENCHMARK(BatchTwoHundredLabelledButtons)->Unit(benchmark::kMicrosecond);

// A window, a real one where there is a display, with a background and a text, from the first call to its
// first drawn frame, as the launches that are compared with it. Each in a process of its own, as the first
// window of that process: a window opened after others in one process finds the driver loaded and takes
// half the time, so the figure would depend on what ran before it.
void OpenAWindowAndShowAText(benchmark::State& state) {
  for (auto _ : state) {
    const Launch bare({kBareWindow}, launch_variables(), "rilobix-bench");
    const std::string log = bare.wait_for_first_frame();
    const auto figure = log.rfind(kBareWindowDrawnIn);
    if (figure == std::string::npos) throw Error("the bare window gave no time");
    state.SetIterationTime(std::stod(log.substr(figure + std::string_view(kBareWindowDrawnIn).size())));
  }
}
BENCHMARK(OpenAWindowAndShowAText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

void show_a_bare_window() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const EngineState engine;
  const Window window({1280, 720}, has_a_display() ? Window::Display::kAny : Window::Display::kOffscreen);
  DrawList list;
  list.add_rect({{0, 0}, {1280, 720}}, {Texture::load(repository_path("content/ui/backgrounds/meadow.svg"))});
  TextBlock block;
  block.set_text(kSubtitle);
  block.set_box({{0, 0}, {400, 100}});
  block.draw(list, kBlack);
  renderer().add_pass(Renderer::Layer::kCanvases, [&] { renderer().draw(list); });
  if (has_a_display()) {
    renderer().set_drawing(true);
    renderer().draw_frame();
  } else {
    benchmark::DoNotOptimize(renderer().capture());
  }
  fmt::print(stderr, "{}{:.6f}\n{}\n", kBareWindowDrawnIn,
             std::chrono::duration<double>(Clock::now() - start).count(), kFirstFrameShown);
  std::fflush(stderr);
  for (;;) pause();
}

}  // namespace rilobix
