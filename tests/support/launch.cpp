/*
 * Starts a program that lies beside the running one, with its standard error on a pipe, and
 * follows it by reading that pipe. wait_for gathers the text in log_text_, while wait_for_end
 * reads up to the end of the pipe and then collects the exit status. Both are bounded by a
 * deadline through await_log. A process_ of 0 means that the process has been collected, and the
 * destructor, quit and wait_for_end check for it before they touch the pid.
 */
#include "support/launch.h"

#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "app/app.h"
#include "desktop/program.h"
#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// Without a "=", find gives npos and the whole string is the name, so "HOME" and "HOME=/tmp" have
// the same one.
std::string name_of(std::string_view variable) { return std::string(variable.substr(0, variable.find('='))); }

std::vector<std::string> environment_with(std::vector<std::string> variables) {
  std::set<std::string> replaced;
  // The names are gathered before the bare ones are erased; otherwise "HOME" alone would no longer
  // keep the inherited HOME out.
  for (const std::string& variable : variables) replaced.insert(name_of(variable));
  std::erase_if(variables, [](const std::string& variable) { return !text::contains(variable, "="); });
  for (char** inherited = environ; *inherited; ++inherited) {
    if (!replaced.contains(name_of(*inherited))) variables.emplace_back(*inherited);
  }
  return variables;
}

}  // namespace

Launch::Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
               std::string_view program_name) {
  // Resolving the link to the running executable finds the neighbour whatever the working
  // directory is.
  const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename(program_name);
  std::vector<std::string> command{program.string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The defaults, unless `variables` name them.
  std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  // A bare "SDL_VIDEODRIVER" also drops its default, and environment_with then leaves the
  // inherited value out too, so the app sees none.
  std::erase_if(environment, [&](const std::string& fixed) {
    return std::ranges::any_of(variables,
                               [&](const std::string& given) { return name_of(given) == name_of(fixed); });
  });
  environment.insert(environment.end(), variables.begin(), variables.end());
  environment = environment_with(std::move(environment));

  int ends[2];
  if (pipe(ends) != 0) throw Error("cannot make a pipe");
  log_ = ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  // posix_spawn returns the error number itself. The two argument arrays are temporaries that last
  // until this full expression ends, which is long enough for the call.
  const int failure = posix_spawn(&process_, program.c_str(), &actions, nullptr,
                                  null_terminated(command).data(), null_terminated(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the write end. If this one stayed open, read would never report
  // the end of the log, and wait_for_end would run into its deadline.
  close(ends[1]);
  if (failure) throw Error("cannot start {}", program.string());
}

Launch::~Launch() {
  if (process_) {
    kill(process_, SIGKILL);
    // Collects the killed process, so that no zombie stays behind for the rest of the test run.
    waitpid(process_, nullptr, 0);
  }
  close(log_);
}

std::string Launch::wait_for_first_frame() const {
  wait_for(kFirstFrameShown);
  return log_text_;
}

namespace {

// Waits for the log to be readable, and throws once `deadline` has passed, saying what had not happened.
void await_log(int log, std::chrono::steady_clock::time_point deadline, std::string_view awaited,
               int longest_seconds, const std::string& logged) {
  // The time left is worked out anew for each wait from a fixed deadline, so an app that keeps
  // logging cannot stretch the limit.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  pollfd readable{.fd = log, .events = POLLIN};
  if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0)
    throw Error("the app has not {} within {} s: {}", awaited, longest_seconds, logged);
}

}  // namespace

// Looks through the text gathered so far before it reads, so something logged earlier returns at
// once. Reading goes by blocks, so log_text_ may already hold more than the awaited text.
void Launch::wait_for(std::string_view text, int longest_seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(longest_seconds);
  while (!text::contains(log_text_, text)) {
    char block[4096];
    await_log(log_, deadline, fmt::format("logged \"{}\"", text), longest_seconds, log_text_);
    const ssize_t size = read(log_, block, sizeof block);
    if (size <= 0) throw Error("the app ended early: {}", log_text_);
    log_text_.append(block, static_cast<std::size_t>(size));
  }
}

// Linux reports VmHWM, the peak resident size, in units of 1024 bytes. The result is 0 when the
// status cannot be read, as after the end of the process.
double Launch::peak_resident_megabytes() const {
  std::ifstream status(fmt::format("/proc/{}/status", process_));
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == "VmHWM:") status >> kilobytes;
  }
  return kilobytes / 1024;
}

// The log returned holds only what this call read; log_text_ is left as it was, and quit adds the
// rest to it.
Launch::Ending Launch::wait_for_end(int longest_seconds) {
  if (process_ == 0) throw Error("the app has ended already");
  Ending ending;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(longest_seconds);
  for (char block[4096];;) {
    await_log(log_, deadline, "ended", longest_seconds, ending.log);
    const ssize_t size = read(log_, block, sizeof block);
    if (size <= 0) break;
    ending.log.append(block, static_cast<std::size_t>(size));
  }
  int status = 0;
  // process_ becomes 0 as the pid is collected, since the system may then give that number to
  // another process, which the destructor must not kill.
  waitpid(std::exchange(process_, 0), &status, 0);
  if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
  return ending;
}

bool Launch::quit(int longest_seconds) {
  // A pid of 0 would signal this process's whole group, the test runner among it.
  if (process_ == 0) return false;
  kill(process_, SIGTERM);
  // The log is read to its end, so that it cannot fill up and hold the app.
  const Ending ending = wait_for_end(longest_seconds);
  log_text_ += ending.log;
  return ending.status == 0;
}

}  // namespace rilobix
