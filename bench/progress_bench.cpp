/*
 * Times four jobs on a large learner inside a running app: building the score tree, registering a
 * session, opening a statistics screen and uploading sessions. Each benchmark sets up one
 * LargeLearner before its loop, then works on the live player and recorder that it filled.
 * Iterations that change the sessions put them back, so that the length of a run does not skew its
 * times.
 */
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "progress/scores/score_tree.h"
#include "progress/sessions/data_collector.h"
#include "progress/upload/session_log.h"
#include "progress/upload/uploaded_profile.h"
#include "support/course_server.h"
#include "support/folders.h"
#include "support/large_profile.h"

namespace rilobix {
namespace {

// The app with the large profile loaded, a silent log, and saves that skip the sync of the file.
struct LargeLearner {
  LargeLearner() {
    files::system_calls().sync = [](int) { return 0; };
    std::string scene_list;
    // One line for each lesson: a module "M" with lessons "A" and "B" gives "M_A" and "M_B".
    for (const auto& played : profile.modules) {
      for (const auto& lesson : played->lessons)
        scene_list += played->nomModule + "_" + lesson->lessonName + "\n";
    }
    home.write("BuildSettings.txt", scene_list);
    app.frame(0.016);
    // Only the base parts are assigned, so what Player and dataCollector add themselves stays as
    // the first frame left it.
    static_cast<Profile&>(player()) = profile;
    static_cast<OpenRecords&>(recorder()) = profile;
  }
  // Runs before the members are destroyed, so the app shuts down with the real sync and log back.
  ~LargeLearner() {
    files::system_calls() = real_calls;
    log::redirect(console);
  }

  static Player& player() { return *Player::self(); }
  static dataCollector& recorder() { return *player().collector.as<dataCollector>(); }

  // Copied before the constructor's body replaces sync, since members are initialised first.
  const files::SystemCalls real_calls = files::system_calls();
  const log::Sink console = log::redirect([](log::Level, std::string_view) {});
  // Declared before the app, which uses its path, and so destroyed after it.
  const TempFolder home;
  App app{{.home = home.path(),
           .content = home.path(),
           .scene = "Modules_Menu",
           .virtual_start = DateTime::from_civil(2026, 1, 1)}};
  const UserData profile = large_profile();
};

void BuildTheScoreTree(benchmark::State& state) {
  LargeLearner learner;
  for (auto _ : state)
    benchmark::DoNotOptimize(ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(learner.player()));
}
BENCHMARK(BuildTheScoreTree)->Unit(benchmark::kMillisecond);

void RegisterASession(benchmark::State& state) {
  LargeLearner learner;
  for (auto _ : state) {
    learner.recorder().currentSession = learner.profile.sessions.front();
    learner.recorder().registerSession();
    // Takes the registered session off again, or the list would grow with the iterations.
    learner.player().sessions.pop_back();
  }
}
BENCHMARK(RegisterASession)->Unit(benchmark::kMillisecond);

// From the request to the first drawn frame.
void OpenAStatisticsScreen(benchmark::State& state, const char* scene) {
  LargeLearner learner;
  for (auto _ : state) {
    state.PauseTiming();
    scenes().load("Modules_Menu");
    learner.app.frame(0.016);
    renderer().capture();
    assets().release_unused();
    state.ResumeTiming();
    const auto load = scenes().load(scene);
    learner.app.frame(0.016);
    benchmark::DoNotOptimize(renderer().capture());
    // A load that one frame does not complete fails the run.
    if (!load->is_done()) state.SkipWithError("the screen did not load");
  }
}
BENCHMARK_CAPTURE(OpenAStatisticsScreen, Stats, "Stats")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenAStatisticsScreen, ProfileStats, "ProfileStats")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The name is taken by value, so the coroutine keeps its own copy once the caller's temporary is
// gone; `ended` must outlive the coroutine.
Task send_sessions_of(std::string name, bool* ended) {
  co_await send_session_log(server::Run(name), std::make_shared<UploadedProfile>(name));
  *ended = true;
}

// From the start of the session log of the live learner to its end, with a frame of 16 ms at most between two
// requests; each session's marks are written down once.
void UploadSessions(benchmark::State& state) {
  LargeLearner learner;
  CourseServer server;
  server.connect();
  for (auto _ : state) {
    state.PauseTiming();
    // The argument must not exceed the profile's session count, or the copy would read past its
    // end.
    LargeLearner::player().sessions.assign(learner.profile.sessions.begin(),
                                           learner.profile.sessions.begin() + state.range(0));
    SaveSystem::SavePlayerByName(LargeLearner::player());
    state.ResumeTiming();
    bool ended = false;
    detach(send_sessions_of("large", &ended));
    while (!ended) learner.app.frame(0.016);
    state.counters["requests"] = static_cast<double>(server.take_accepted().size());
  }
}
BENCHMARK(UploadSessions)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rilobix
