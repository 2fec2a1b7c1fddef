/*
 * Runs the current test a second time in a child process that has given up root, and judges it by
 * its exit status and output. In the child the effective user is no longer root, so the same call
 * returns false there and the test's body runs.
 */
#include "support/ordinary_user.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/program.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "support/folders.h"

namespace rilobix {
namespace {

constexpr uid_t kNobody = 65534;

// The "Suite.Name" form that --gtest_filter takes.
std::string current_test() {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  return fmt::format("{}.{}", test.test_suite_name(), test.name());
}

// All that `process` writes to its standard output and error, until it ends, and its exit status: -1 when a
// signal ended it.
std::pair<int, std::string> output_of(pid_t process, int output) {
  std::string text;
  char block[4096];
  // Only an interrupted read is tried again; the end of the pipe or another error ends the loop.
  for (ssize_t size; (size = read(output, block, sizeof block)) != 0;) {
    if (size > 0)
      text.append(block, static_cast<std::size_t>(size));
    else if (errno != EINTR)
      break;
  }
  close(output);
  int status = 0;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) continue;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

}  // namespace

bool ran_as_an_ordinary_user() {
  if (geteuid() != 0) return false;
  const std::string test = current_test();
  const TempFolder temporary;
  std::filesystem::permissions(temporary.path(), std::filesystem::perms::owner_all);
  // The folder was made by root, so the child could not use it without this change of owner.
  if (chown(temporary.path().c_str(), kNobody, kNobody) != 0) throw Error("cannot give away a folder");

  const std::string program = std::filesystem::read_symlink("/proc/self/exe");
  std::vector<std::string> command = {program, "--gtest_filter=" + test};
  std::vector<std::string> environment = {"TMPDIR=" + temporary.path().string()};
  for (char** inherited = environ; *inherited; ++inherited) {
    // The inherited TMPDIR is left out, so that the name does not occur twice.
    if (!std::string_view(*inherited).starts_with("TMPDIR=")) environment.emplace_back(*inherited);
  }
  // Built before the fork, because allocating memory in the child could wait forever on a lock
  // that another thread held.
  auto arguments = null_terminated(command);
  auto variables = null_terminated(environment);

  int ends[2];
  // The flag closes both ends when the program starts. The copies that dup2 makes do not carry it,
  // so the output stays connected.
  if (pipe2(ends, O_CLOEXEC) != 0) throw Error("cannot make a pipe");
  const pid_t child = fork();
  if (child == 0) {
    // Only system calls from here to the program: the other threads of this one did not come along.
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    // The user id goes last: once it is given up, the process may no longer change its groups.
    if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
        setresuid(kNobody, kNobody, kNobody) == 0) {
      execve(program.c_str(), arguments.data(), variables.data());
    }
    // Ends the child without running the exit handlers and destructors copied from the parent; 127
    // then counts as a failure.
    _exit(127);
  }
  close(ends[1]);
  if (child < 0) throw Error("cannot start {}", program);
  const auto [status, output] = output_of(child, ends[0]);
  // The status alone proves too little, since Google Test also exits with 0 when the test was
  // skipped or the filter matched none.
  const bool passed = status == 0 && text::contains(output, "[  PASSED  ] 1 test.") &&
                      !text::contains(output, "[  SKIPPED ]");
  EXPECT_TRUE(passed) << test << " as an ordinary user, with the exit status " << status << ":\n" << output;
  return true;
}

}  // namespace rilobix
