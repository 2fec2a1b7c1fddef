#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/app.h"
#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "engine/base/base_state.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "progress/upload/data_uploader.h"
#include "support/course_server.h"
#include "support/folders.h"
#include "support/large_profile.h"

namespace rilobix {
namespace {

constexpr int kSessions = 20;

std::atomic<int> file_writes = 0;

struct Quiet {
  ~Quiet() { log::redirect(console); }
  const log::Sink console = log::redirect([](log::Level, std::string_view) {});
};

// The large learner with only its first sessions, stored in the home.
UserData learner_with_unsent_sessions(int sessions) {
  UserData learner = large_profile();
  learner.sessions.resize(std::min<std::size_t>(learner.sessions.size(), sessions));
  return learner;
}

// How often the profile file is written while an upload sends its sessions: each write is the whole file,
// 9-36 ms on a device, so the count a session is what grows with a month offline.
void WritesPerSessionOfAnUpload(benchmark::State& state) {
  const Quiet quiet;
  const TempFolder home;
  CourseServer server;
  const files::SystemCalls real_calls = files::system_calls();
  files::system_calls().sync = [](int) {
    ++file_writes;
    return 0;
  };
  {
    App app({.home = home.path(), .scene = "", .virtual_start = DateTime::from_civil(2026, 3, 14)});
    server.connect();
    const UserData learner = learner_with_unsent_sessions(kSessions);
    for (auto _ : state) {
      SaveSystem::SaveUserData(learner);
      file_writes = 0;
      dataUploader::tryUpload(learner.playerName);
      for (int frame = 0; frame < 5000 && !SaveSystem::LoadDataByName(learner.playerName)->sessions.empty();
           ++frame) {
        app.frame(0.016);
      }
      if (!SaveSystem::LoadDataByName(learner.playerName)->sessions.empty())
        state.SkipWithError("the upload did not end");
      state.counters["requests"] = static_cast<double>(server.take_accepted().size());
      state.counters["writes_per_session"] = static_cast<double>(file_writes) / kSessions;
    }
  }
  files::system_calls() = real_calls;
}
BENCHMARK(WritesPerSessionOfAnUpload)->Unit(benchmark::kMillisecond)->Iterations(3);

// The opening scene on the real clock, with two stored learners whose sessions wait to be sent to a server
// that takes 1.5 s a reply: the longest frame after the first, over the first 8 s.
void OpeningFramesAgainstASlowServer(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Quiet quiet;
  CourseServer server;
  for (auto _ : state) {
    const TempFolder home;
    {
      const Installed<BaseState> before_the_app;  // the records read the clock
      UserData learner = learner_with_unsent_sessions(3);
      for (const char* name : {"Zoé", "Bix"}) {
        learner.playerName = name;
        home.write(fmt::format("profiles/{}.rilobix", name), encode_profile(learner));
      }
    }
    App app({.home = home.path(), .compile_ahead = false});
    server.connect();
    server.answer_after(1.5);
    app.frame(0.016);
    double longest = 0;
    auto last = Clock::now();
    for (const auto end = last + std::chrono::seconds(8); last < end;) {
      app.frame(0.016);
      const auto now = Clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    }
    state.counters["requests"] = static_cast<double>(server.take_accepted().size());
    state.counters["longest_frame_ms"] = longest;
  }
}
BENCHMARK(OpeningFramesAgainstASlowServer)->Unit(benchmark::kMillisecond)->Iterations(2);

// A month offline: the large learner's 100 unsent sessions of 10 records each, sent from the opening scene on
// the real clock to a server that keeps its connections open, with frames paced as a device paces them. Each
// frame is timed from its start to the start of the next, so that the sleep that a slow frame eats into
// counts too. Under Xvfb the frames are drawn in a real window.
void UploadABacklog(benchmark::State& state, double reply_seconds) {
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  constexpr auto kFrame = std::chrono::microseconds(16'667);
  constexpr auto kLongest = std::chrono::minutes(3);
  const Quiet quiet;
  CourseServer server;
  for (auto _ : state) {
    const TempFolder home;
    {
      const Installed<BaseState> before_the_app;  // the records read the clock
      const UserData learner = large_profile();
      home.write(fmt::format("profiles/{}.rilobix", learner.playerName), encode_profile(learner));
    }
    App app({.home = home.path(), .compile_ahead = false});
    server.connect();
    server.keep_connections();
    server.answer_after(reply_seconds);
    std::size_t requests = 0;
    int frames = 0;
    int slow_frames = 0;
    double longest = 0;
    const auto begin = Clock::now();
    auto previous = begin;
    for (int frame = 0; previous - begin < kLongest; ++frame) {
      const auto start = Clock::now();
      const double length = Milliseconds(start - previous).count();
      if (frame > 1) {
        longest = std::max(longest, length);
        slow_frames += length > 50;
      }
      if (requests > 0 && !dataUploader::isUploading()) break;
      app.frame(std::chrono::duration<double>(start - std::exchange(previous, start)).count());
      ++frames;
      requests += server.take_accepted().size();
      std::this_thread::sleep_until(start + kFrame);
    }
    if (dataUploader::isUploading()) state.SkipWithError("the backlog was not sent within 3 minutes");
    state.SetIterationTime(std::chrono::duration<double>(previous - begin).count());
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["frames_per_request"] = requests ? static_cast<double>(frames) / requests : 0;
    state.counters["frames_over_50ms"] = slow_frames;
    state.counters["longest_frame_ms"] = longest;
  }
}
BENCHMARK_CAPTURE(UploadABacklog, prompt, 0)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(UploadABacklog, 50ms_a_reply, 0.05)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
}  // namespace rilobix
