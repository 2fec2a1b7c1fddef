#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "app/app.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "support/folders.h"

namespace rilobix {
namespace {

// The real program beside this one, without a display or a sound card, for as long as this object lives.
class Launch {
 public:
  explicit Launch(const char* scene) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("rilobix");
    const char* arguments[] = {program.c_str(), "--home", home_.path().c_str(), "--scene", scene, nullptr};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int ends[2];
    if (pipe(ends) != 0) throw Error("cannot make a pipe");
    log_ = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const int failure =
        posix_spawn(&process_, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failure) throw Error("cannot start {}", program.string());
  }

  ~Launch() {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
    close(log_);
  }

  void wait_for_first_frame() const {
    std::string seen;
    while (!text::contains(seen, kFirstFrameShown)) {
      char block[4096];
      const ssize_t size = read(log_, block, sizeof block);
      if (size <= 0) throw Error("the app ended early: {}", seen);
      seen.append(block, static_cast<std::size_t>(size));
    }
  }

  double peak_resident_megabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", process_));
    double kilobytes = 0;
    for (std::string word; status >> word;) {
      if (word == "VmHWM:") status >> kilobytes;
    }
    return kilobytes / 1024;
  }

 private:
  TempFolder home_;
  pid_t process_ = 0;
  int log_ = -1;
};

// From the start of the process to the first drawn frame; the memory is read a second later.
void LaunchInto(benchmark::State& state, const char* scene) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    const Launch app(scene);
    app.wait_for_first_frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["resident_MB"] = app.peak_resident_megabytes();
  }
}
BENCHMARK_CAPTURE(LaunchInto, Opening, "Opening Scene")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(LaunchInto, M1_L1, "M1_L1")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace rilobix
