#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace rilobix {

// Lines of the log that tell how the work goes.
inline constexpr const char* kWarmUpStarted = "The programs are being compiled ahead";
inline constexpr const char* kWarmUpDone = "Every program is compiled ahead";
inline constexpr const char* kNoWarmUp = "No program is compiled ahead: the driver keeps no cache";
inline constexpr const char* kWarmUpKept = "The driver's cache holds every program from an earlier run";
// What a quit leaves undone, as "The compiling ahead stopped at draw 12 of 200".
inline constexpr const char* kWarmUpStopped = "The compiling ahead stopped";
// How a failed warm-up begins its one line of the log.
inline constexpr const char* kWarmUpFailed = "the shaders are compiled as they are first drawn";
// The program that does the work, beside the app's own.
inline constexpr const char* kWarmUpProgram = "rilobix-warm-up";

// The GNU build id among the ELF notes of a segment, as hex digits, or nothing. A note that runs past the
// end of `notes` ends the search unread.
std::string build_id_in(std::span<const std::byte> notes);

// The build id of the app's program, as hex digits, or nothing.
std::string program_build();

// What the programs compile to: this build of the app, the builds of the libraries loaded (the driver's among
// them) and the driver of the current context. Empty when the app's build cannot be told apart from others.
// It begins with `program_build()` and a space.
std::string compiled_build();

// Has every program that drawing can use compiled in a process of its own, at the lowest priority, so that
// the GL driver's cache holds them before a scene needs them and the app compiles none of them. The process
// shares no GL context, no connection to the display and no lock with the app, keeps the compiler's memory
// to itself, and ends with the app, even with one that is killed.
class ShaderWarmUp {
 public:
  // Once every program is compiled, and only then, calls `done`, in `ended`.
  explicit ShaderWarmUp(std::function<void()> done);
  // Ends the process at once where it is still at work.
  ~ShaderWarmUp();
  ShaderWarmUp(const ShaderWarmUp&) = delete;
  ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

  // Starts the process, with the display and the driver's cache of the window that is open. Where it cannot
  // start, says so once and does nothing.
  void start();
  // Whether it was started and has ended, well or not; what went wrong is logged once. Costs a system call.
  bool ended();

 private:
  struct Process;

  std::function<void()> done_;
  std::unique_ptr<Process> process_;
  bool ended_ = false;
};

// What the warm-up's process does, from its `main`: it compiles and draws in a hidden window of its own, and
// counts its draws in `progress`, a file in memory that the app maps too. False when it cannot, after saying
// why on its standard error.
bool warm_up_in_this_process(int progress);

// The counts of a warm-up's draws, as its process keeps them in the file that it shares with the app that
// started it. They stay readable for as long as this lives, after that process has ended too.
class WarmUpCounts {
 public:
  // Of the warm-up process `process`, which must still be running; throws where its counts cannot be opened.
  explicit WarmUpCounts(pid_t process);
  ~WarmUpCounts();
  WarmUpCounts(const WarmUpCounts&) = delete;
  WarmUpCounts& operator=(const WarmUpCounts&) = delete;

  int planned() const;  // none until its pictures are made
  int made() const;

 private:
  struct Mapped;
  std::unique_ptr<Mapped> mapped_;
};

}  // namespace rilobix
