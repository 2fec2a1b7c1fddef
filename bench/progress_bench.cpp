#include <benchmark/benchmark.h>

#include "app/app.h"
#include "core/learner/player.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "progress/scores/score_tree.h"
#include "progress/sessions/data_collector.h"
#include "progress/upload/session_log.h"
#include "support/course_server.h"
#include "support/folders.h"
#include "support/large_profile.h"

namespace rilobix {
namespace {

// The app with the large profile loaded, a silent log, and saves that skip the sync of the file.
struct LargeLearner {
  LargeLearner() {
    files::system_calls().sync = [](int) { return 0; };
    static_cast<Profile&>(player) = profile;
    static_cast<OpenRecords&>(recorder) = profile;
  }
  ~LargeLearner() {
    files::system_calls() = real_calls;
    log::redirect(console);
  }

  const files::SystemCalls real_calls = files::system_calls();
  const log::Sink console = log::redirect([](log::Level, std::string_view) {});
  const TempFolder home;
  App app{{.home = home.path(), .scene = "", .virtual_start = DateTime::from_civil(2026, 1, 1)}};
  dataCollector& recorder = Object::create("Player").add<dataCollector>();
  Player& player = recorder.object().add<Player>();
  const UserData profile = large_profile();
};

void BuildTheScoreTree(benchmark::State& state) {
  LargeLearner learner;
  for (auto _ : state)
    benchmark::DoNotOptimize(ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(learner.player));
}
BENCHMARK(BuildTheScoreTree)->Unit(benchmark::kMillisecond);

void RegisterASession(benchmark::State& state) {
  LargeLearner learner;
  for (auto _ : state) {
    learner.recorder.currentSession = learner.profile.sessions.front();
    learner.recorder.registerSession();
    learner.player.sessions.pop_back();
  }
}
BENCHMARK(RegisterASession)->Unit(benchmark::kMillisecond);

void UploadSessions(benchmark::State& state) {
  LargeLearner learner;
  CourseServer server;
  server.connect();
  for (auto _ : state) {
    std::vector sessions(learner.profile.sessions.begin(), learner.profile.sessions.begin() + state.range(0));
    send_session_log("large", sessions, learner.profile.oldSessionsElements);
    state.counters["requests"] = static_cast<double>(server.take_accepted().size());
  }
}
BENCHMARK(UploadSessions)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rilobix
