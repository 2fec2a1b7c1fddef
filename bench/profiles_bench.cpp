#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <malloc.h>

#include <chrono>

#include "app/app.h"
#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "engine/base/base_state.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/input/input_state.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "profiles/opening/launch_page.h"
#include "profiles/opening/profile_chooser.h"
#include "support/folders.h"
#include "support/large_profile.h"
#include "support/launch.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

constexpr int kLearners = 100;

double allocated_megabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// Learners with a year of progress each; the one in the middle was the last to play.
void store_learners(const TempFolder& home, int count) {
  const Installed<BaseState> before_the_app;  // the records read the clock
  UserData learner = large_profile();
  for (int i = 0; i < count; ++i) {
    learner.latestUser = i == count / 2;
    const std::string name = fmt::format("learner {}", i);
    home.write("profiles/" + name + ".rilobix", encode_profile(learner));
  }
}

// The seconds of the frame in which the pointer is lifted.
double tap(App& app, Object& target) {
  const Vec2 spot = target.rect().world_bounds().center();
  input_state().input.feed_pointer_down(spot);
  app.frame(0.016);
  input_state().input.feed_pointer_up(spot);
  const auto start = std::chrono::steady_clock::now();
  app.frame(0.016);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The opening scene, settled; returns its heap.
double open_the_chooser(App& app) {
  for (int frame = 0; frame < 10; ++frame) app.frame(0.1);
  return allocated_megabytes();
}

// The opening scene on a device that a class shares: the heap that the learners add to it, against a
// device of one learner, and the tap that launches one of them who was not the last to play, from its
// pointer's release to the end of that frame.
void AHundredLearners(benchmark::State& state) {
  const LogCapture quiet;
  const auto options = [](const TempFolder& home) {
    return AppOptions{.home = home.path(), .virtual_start = DateTime::from_civil(2026, 3, 14)};
  };
  const TempFolder alone;
  store_learners(alone, 1);
  double alone_megabytes = 0;
  for (int start = 0; start < 2; ++start) {
    App app(options(alone));
    alone_megabytes = open_the_chooser(app);
  }
  for (auto _ : state) {
    const TempFolder shared;
    store_learners(shared, kLearners);
    App app(options(shared));
    state.counters["added_MB"] = open_the_chooser(app) - alone_megabytes;
    const auto chooser = find_component<newUserSelectionMenu>();
    chooser->selectThisUser(find_object("learner 0"));
    tap(app, chooser->MainPage_nextButton->object());
    state.SetIterationTime(tap(app, newUserManager::self()->LaunchPlayerButton->object()));
    if (!SaveSystem::LoadDataByName("learner 0")->latestUser) state.SkipWithError("the tap launched nobody");
  }
}
BENCHMARK(AHundredLearners)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// From the start of the process to the opening scene's first drawn frame, with 100 learners against one,
// taking turns in one run so that both meet the same load of the machine. Each home was opened before, as a
// device that a class shares has been; `first_start_ms` is the very first start of the hundred.
void AClassroomOpens(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto first_frame = [](const TempFolder& home) {
    const auto start = Clock::now();
    Launch app({"--home", home.path()});
    app.wait_for_first_frame();
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!app.quit()) throw Error("the app failed to quit");
    return milliseconds;
  };
  const TempFolder alone;
  const TempFolder shared;
  store_learners(alone, 1);
  store_learners(shared, kLearners);
  state.counters["first_start_ms"] = first_frame(shared);
  // The first start gives every tile its colour; a file written in the tick of the clock in which the listing
  // was kept is read again at the second.
  first_frame(shared);
  first_frame(alone);
  double alone_ms = 0;
  double shared_ms = 0;
  for (auto _ : state) {
    const double one = first_frame(alone);
    const double hundred = first_frame(shared);
    alone_ms += one;
    shared_ms += hundred;
    state.SetIterationTime(hundred / 1000);
  }
  state.counters["one_learner_ms"] = alone_ms / static_cast<double>(state.iterations());
  state.counters["learners_ratio"] = shared_ms / alone_ms;
}
BENCHMARK(AClassroomOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace rilobix
