#include "desktop/shader_warm_up.h"

#include <dlfcn.h>
#include <elf.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "desktop/shader_cache.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "support/folders.h"
#include "support/launch.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// SDL unloads the GL driver at the end, whose memory then looks leaked.
const std::string kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

std::size_t entries_in(const fs::path& folder) {
  std::size_t count = 0;
  if (!fs::is_directory(folder)) return count;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) count += entry.is_regular_file();
  return count;
}

// The warm-up runs only on a core that nothing else wants, which a machine busy with other tests may not have
// for minutes.
constexpr int kLongestWarmUp = 400;

// How many entries of the driver's cache a start straight into a lesson adds, up to its first frame. Such a
// start compiles nothing ahead: the lesson needs the memory that compiling takes.
std::size_t added_by_a_lesson(const fs::path& home) {
  const std::size_t before = entries_in(home / "cache");
  Launch lesson({"--home", home.string(), "--scene", "M1_L1"}, {kNoLeakCheck});
  lesson.wait_for_first_frame();
  // The quit is taken in a frame after the first, so the log shows whether the warm-up began.
  EXPECT_TRUE(lesson.quit());
  EXPECT_THAT(lesson.log(), testing::Not(testing::HasSubstr(kWarmUpStarted)));
  return entries_in(home / "cache") - before;
}

TEST(ShaderWarmUp, FillsTheCacheWhileTheOpeningSceneWaitsSoThatALessonFindsItsShaders) {
  const TempFolder new_device, warmed;
  Launch opening({"--home", warmed.path().string()}, {kNoLeakCheck});
  opening.wait_for(kWarmUpDone, kLongestWarmUp);
  ASSERT_TRUE(opening.quit());
  EXPECT_THAT(opening.log(), testing::Not(testing::HasSubstr("warning")));

  const std::size_t without = added_by_a_lesson(new_device.path());
  const std::size_t after_warming = added_by_a_lesson(warmed.path());
  EXPECT_LT(after_warming * 4, without)
      << "of " << without << " entries, " << after_warming << " were missing";
}

// The log of a start into the opening scene that quits after its first frame. The quit is taken in a later
// frame, so the log shows whether the warm-up began or was found needless.
std::string log_of_an_opening(const fs::path& home) {
  Launch opening({"--home", home.string()}, {kNoLeakCheck});
  opening.wait_for_first_frame();
  EXPECT_TRUE(opening.quit());
  return opening.log();
}

TEST(ShaderWarmUp, IsDoneOnceForEachBuildOfTheAppAndTheDriver) {
  const TempFolder home;
  {
    Launch first({"--home", home.path().string()}, {kNoLeakCheck});
    first.wait_for(kWarmUpDone, kLongestWarmUp);
    ASSERT_TRUE(first.quit());
  }
  const std::string later_day = log_of_an_opening(home.path());
  EXPECT_THAT(later_day, testing::HasSubstr(kWarmUpKept));
  EXPECT_THAT(later_day, testing::Not(testing::HasSubstr(kWarmUpStarted)));

  // Another build of the app is told before the window opens, another driver under the same app only once
  // the driver is loaded: either compiles ahead again.
  const fs::path remembered = home.path() / "cache" / ShaderCache::kCompiledAheadFile;
  ASSERT_TRUE(fs::exists(remembered));
  const std::string build = files::read(remembered);
  for (const std::string& earlier :
       {std::string("an earlier build\n"),
        build.substr(0, build.rfind('\n', build.size() - 2)) + "\nanother version of the driver\n"}) {
    files::write(remembered, earlier);
    EXPECT_THAT(log_of_an_opening(home.path()), testing::HasSubstr(kWarmUpStarted)) << earlier;
  }
}

TEST(ShaderWarmUp, DoesNothingWhenTheDriverKeepsNoCache) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck, "MESA_SHADER_CACHE_DISABLE=true"});
  opening.wait_for_first_frame();
  ASSERT_TRUE(opening.quit());
  EXPECT_THAT(opening.log(), testing::HasSubstr(kNoWarmUp));
  EXPECT_THAT(opening.log(), testing::Not(testing::HasSubstr(kWarmUpStarted)));
  EXPECT_EQ(entries_in(home.path() / "cache"), 0u);
}

// Notes as the linker lays them out, in words: the sizes of the name and the description, the type, then the
// name and the description, each padded to a whole word.
struct Notes {
  const char* name;
  std::vector<std::uint32_t> words;
  std::string build_id;
};
void PrintTo(const Notes& notes, std::ostream* out) { *out << notes.name; }

constexpr std::uint32_t kGnu = 0x00554e47;       // "GNU" and its terminating zero
constexpr std::uint32_t kDeadBeef = 0xefbeadde;  // the bytes de ad be ef

class TheBuildId : public testing::TestWithParam<Notes> {};

TEST_P(TheBuildId, IsReadFromTheNotesAndNothingPastThem) {
  const std::vector<std::uint32_t>& words = GetParam().words;
  EXPECT_EQ(build_id_in(std::as_bytes(std::span(words))), GetParam().build_id);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, TheBuildId,
    testing::Values(Notes{"Alone", {4, 4, NT_GNU_BUILD_ID, kGnu, kDeadBeef}, "deadbeef"},
                    Notes{"AfterTheProperties",
                          {4, 8, NT_GNU_PROPERTY_TYPE_0, kGnu, 1, 2, 4, 4, NT_GNU_BUILD_ID, kGnu, kDeadBeef},
                          "deadbeef"},
                    Notes{"OfAnotherOwner", {4, 4, NT_GNU_BUILD_ID, kGnu + 1, kDeadBeef}, ""},
                    Notes{"WithItsDescriptionCutShort", {4, 20, NT_GNU_BUILD_ID, kGnu, kDeadBeef}, ""},
                    Notes{"WithItsNameCutShort", {4, 0, NT_GNU_BUILD_ID}, ""}),
    [](const auto& info) { return info.param.name; });

// The driver's cache keys on the driver's own build, which an update can change under the same version, so a
// library of another build, here one loaded for the first time, makes another build of the programs.
TEST(TheCompiledBuild, NamesEveryLibraryLoaded) {
  const std::string before = compiled_build();
  ASSERT_FALSE(before.empty());
  void* library = dlopen("libbenchmark.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(compiled_build(), before);
  dlclose(library);
}

// The process of the app's warm-up, once it has started, from the kernel's account of the app's children.
pid_t warm_up_process_of(pid_t app) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::string stat;
      std::getline(std::ifstream(entry.path() / "stat"), stat);
      const auto name_end = stat.rfind(')');
      if (name_end == std::string::npos || !text::contains(stat, fmt::format("({})", kWarmUpProgram)))
        continue;
      // After the name come the state and the parent.
      std::istringstream fields(stat.substr(name_end + 2));
      std::string state;
      pid_t parent = 0;
      if (fields >> state >> parent && parent == app)
        return text::parse_int(entry.path().filename().string()).value_or(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

// Whether it has not ended: a process that has ended and waits for its parent to read its status is a
// zombie, which runs no more.
bool runs(pid_t process) {
  std::string stat;
  std::getline(std::ifstream(fmt::format("/proc/{}/stat", process)), stat);
  return !stat.empty() && stat.substr(stat.rfind(')') + 2, 1) != "Z";
}

// Whether it has ended, or has been sent SIGKILL and runs none of its own code any more, within that time.
bool is_killed_within(pid_t process, std::chrono::milliseconds longest) {
  const auto killed = [process] {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
      if (!line.starts_with("SigPnd:") && !line.starts_with("ShdPnd:")) continue;
      if (std::stoull(text::trim(line.substr(7)), nullptr, 16) >> (SIGKILL - 1) & 1) return true;
    }
    return !runs(process);
  };
  const auto deadline = std::chrono::steady_clock::now() + longest;
  while (!killed()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Until the driver's cache holds that many entries, so that the warm-up is among its draws, one after
// another.
void wait_for_entries(const fs::path& cache, std::size_t entries) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLongestWarmUp);
  while (entries_in(cache) < entries) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the warm-up made no draw";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
constexpr std::size_t kDrawsUnderWay = 8;

// Pinned to the warm-up's own pace rather than to a time: the quit ends it long before its end, however fast
// the driver compiles.
TEST(ShaderWarmUp, AQuitInTheMiddleEndsItsProcessAtOnce) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck});
  opening.wait_for(kWarmUpStarted);
  const pid_t warm_up = warm_up_process_of(opening.process());
  ASSERT_NE(warm_up, 0) << "no process of the warm-up";
  const WarmUpCounts counts(warm_up);
  wait_for_entries(home.path() / "cache", kDrawsUnderWay);
  ASSERT_TRUE(opening.quit());
  EXPECT_TRUE(is_killed_within(warm_up, std::chrono::seconds(1)));
  if (text::contains(opening.log(), kWarmUpDone)) GTEST_SKIP() << "the driver was done before the quit came";
  EXPECT_LT(counts.made(), counts.planned());
  EXPECT_THAT(opening.log(), testing::HasSubstr(kWarmUpStopped));
  EXPECT_FALSE(fs::exists(home.path() / "cache" / ShaderCache::kCompiledAheadFile));
}

// Notes, as the world's teardown destroys it, whether the warm-up had been ended by then.
class TeardownProbe : public Component {
 public:
  void on_destroy() override { *ended_before = is_killed_within(warm_up, std::chrono::seconds(1)); }
  pid_t warm_up = 0;
  std::optional<bool>* ended_before = nullptr;
};

// Before the app's teardown, and not only once its process ends, which here is the test's: a benchmark, for
// one, opens many apps in one process. The world's teardown comes after, so that nothing compiles while the
// scenes are unloaded.
TEST(ShaderWarmUp, EndsWithTheAppBeforeItsTeardown) {
  const TempFolder home;
  pid_t warm_up = 0;
  std::optional<bool> ended_before_the_teardown;
  {
    const LogCapture logged;
    App app({.home = home.path(), .virtual_start = DateTime::from_civil(2026, 3, 14), .compile_ahead = true});
    renderer().set_drawing(true);
    for (int frame = 0; frame < 2; ++frame) app.frame(1.0 / 60);
    ASSERT_TRUE(logged.contains(kWarmUpStarted));
    warm_up = warm_up_process_of(getpid());
    ASSERT_NE(warm_up, 0) << "no process of the warm-up";
    registry().add<TeardownProbe>();
    TeardownProbe& probe = Object::create("Teardown probe").add<TeardownProbe>();
    probe.warm_up = warm_up;
    probe.ended_before = &ended_before_the_teardown;
  }
  EXPECT_EQ(ended_before_the_teardown, true);
  EXPECT_TRUE(is_killed_within(warm_up, std::chrono::seconds(1)));
  waitpid(warm_up, nullptr, 0);
}

// An app that is killed cannot end it, so the kernel does.
TEST(ShaderWarmUp, EndsWithTheAppThatIsKilled) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck});
  opening.wait_for(kWarmUpStarted);
  const pid_t warm_up = warm_up_process_of(opening.process());
  ASSERT_NE(warm_up, 0) << "no process of the warm-up";
  kill(opening.process(), SIGKILL);
  opening.wait_for_end();
  EXPECT_TRUE(is_killed_within(warm_up, std::chrono::seconds(1)));
}

// As a driver that crashes or a display that goes away ends it: the app goes on without it.
TEST(ShaderWarmUp, AProcessThatFailsLeavesTheAppGoingAndIsToldOnce) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck});
  opening.wait_for(kWarmUpStarted);
  const pid_t warm_up = warm_up_process_of(opening.process());
  ASSERT_NE(warm_up, 0) << "no process of the warm-up";
  kill(warm_up, SIGKILL);
  opening.wait_for(kWarmUpFailed);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(opening.quit());
  const std::string& log = opening.log();
  EXPECT_EQ(log.find(kWarmUpFailed), log.rfind(kWarmUpFailed)) << log;
  EXPECT_THAT(opening.log(), testing::HasSubstr("signal 9"));
  EXPECT_THAT(opening.log(), testing::Not(testing::HasSubstr(kWarmUpDone)));
  EXPECT_FALSE(fs::exists(home.path() / "cache" / ShaderCache::kCompiledAheadFile));
}

// One core for the threads and the processes that this one starts from now on, for as long as it lives,
// which `keep_busy` then fills at the usual priority, as other work on the machine does.
class OneCore {
 public:
  OneCore() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneCore() {
    for (auto& spinner : spinners_) spinner = {};
    sched_setaffinity(0, sizeof before_, &before_);
  }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;

  void keep_busy() {
    for (auto& spinner : spinners_) {
      spinner = std::jthread([](std::stop_token stop) {
        while (!stop.stop_requested()) continue;
      });
    }
  }

 private:
  cpu_set_t before_{};
  std::jthread spinners_[2];
};

// The app as a learner's account runs it, without the right to raise a thread's priority, which the tests
// may have (RLIMIT_NICE is 0 by default): it is started from a thread that has given the right up, so that
// the process it starts never has it, as root or not.
std::unique_ptr<Launch> launch_without_the_right_to_raise_priority(
    const std::vector<std::string>& arguments) {
  std::unique_ptr<Launch> launched;
  std::thread([&] {
    prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0);  // Fails only where the right is not held.
    launched = std::make_unique<Launch>(arguments, std::vector<std::string>{kNoLeakCheck});
  }).join();
  return launched;
}

// Such a core leaves a process of the lowest priority next to no time, so that the draw under way at the quit
// would take minutes if the quit waited for it; and without the right to raise its priority, a process of
// SCHED_IDLE cannot leave it. The core is filled once the warm-up has begun to draw.
TEST(ShaderWarmUp, AQuitOnABusyCoreIsNotHeldByTheDrawUnderWay) {
  for (const bool may_raise_priority : {true, false}) {
    const TempFolder home;
    OneCore core;
    const std::vector<std::string> arguments{"--home", home.path().string()};
    const std::unique_ptr<Launch> opening =
        may_raise_priority ? std::make_unique<Launch>(arguments, std::vector<std::string>{kNoLeakCheck})
                           : launch_without_the_right_to_raise_priority(arguments);
    opening->wait_for(kWarmUpStarted);
    const pid_t warm_up = warm_up_process_of(opening->process());
    wait_for_entries(home.path() / "cache", kDrawsUnderWay);
    core.keep_busy();
    kill(opening->process(), SIGTERM);
    const Launch::Ending ending = opening->wait_for_end(60);
    EXPECT_EQ(ending.status, 0) << may_raise_priority;
    EXPECT_TRUE(is_killed_within(warm_up, std::chrono::seconds(1))) << may_raise_priority;
    if (text::contains(ending.log, kWarmUpDone)) continue;  // the driver was done before the quit came
    EXPECT_THAT(ending.log, testing::HasSubstr(kWarmUpStopped)) << may_raise_priority;
  }
}

// The policy of each of the process's threads, from the kernel's own account of them.
std::vector<int> policies_of(pid_t process) {
  std::vector<int> policies;
  for (const auto& task : fs::directory_iterator(fmt::format("/proc/{}/task", process))) {
    std::string stat;
    std::getline(std::ifstream(task.path() / "stat"), stat);
    // After the name in brackets, which may hold spaces, the 39th field is the policy.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int index = 3; index <= 41 && fields >> field; ++index) continue;
    policies.push_back(text::parse_int(field).value_or(-1));
  }
  return policies;
}

// Whoever runs it, with the right to raise a priority or without, so that the frames always come first; and
// it holds none of the app's files, such as the lock of the home.
TEST(ShaderWarmUp, RunsAtTheLowestPriorityWithNoneOfTheAppsFiles) {
  for (const bool may_raise_priority : {true, false}) {
    const TempFolder home;
    const std::vector<std::string> arguments{"--home", home.path().string()};
    const std::unique_ptr<Launch> opening =
        may_raise_priority ? std::make_unique<Launch>(arguments, std::vector<std::string>{kNoLeakCheck})
                           : launch_without_the_right_to_raise_priority(arguments);
    opening->wait_for(kWarmUpStarted);
    const pid_t warm_up = warm_up_process_of(opening->process());
    ASSERT_NE(warm_up, 0) << may_raise_priority;
    // Its threads are started as the driver loads.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Where it may, the driver's thread that writes its cache asks for SCHED_BATCH, which only writes files.
    const std::vector<int> policies = policies_of(warm_up);
    EXPECT_GE(std::ranges::count(policies, SCHED_IDLE) + 1, std::ssize(policies)) << may_raise_priority;
    EXPECT_THAT(policies, testing::Each(testing::AnyOf(SCHED_IDLE, SCHED_BATCH))) << may_raise_priority;
    std::error_code gone;
    const fs::path apps_log = fs::read_symlink(fmt::format("/proc/{}/fd/2", opening->process()), gone);
    for (const auto& file : fs::directory_iterator(fmt::format("/proc/{}/fd", warm_up), gone)) {
      const fs::path opened = fs::read_symlink(file.path(), gone);
      EXPECT_NE(opened, home.path() / kHomeLock) << may_raise_priority;
      EXPECT_NE(opened, apps_log) << may_raise_priority;
    }
    EXPECT_TRUE(opening->quit());
  }
}

TEST(ALaunchedApp, FailsAWaitForALineThatNeverComes) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck});
  // Until then the app may not yet take SIGTERM as a quit.
  opening.wait_for_first_frame();
  EXPECT_THAT([&] { opening.wait_for("a line that the app never logs", 1); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("has not logged")));
  EXPECT_TRUE(opening.quit());
}

// Here the app cannot take the quit: it is held still, as a quit that waits on a thread that never ends
// holds it.
TEST(ALaunchedApp, FailsAQuitThatNeverEnds) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck});
  opening.wait_for_first_frame();
  kill(opening.process(), SIGSTOP);
  EXPECT_THAT([&] { opening.quit(1); }, testing::ThrowsMessage<Error>(testing::HasSubstr("has not ended")));
}

}  // namespace
}  // namespace rilobix
