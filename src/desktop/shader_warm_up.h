#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct SDL_Window;

namespace rilobix {

// Lines of the log that tell how the work goes.
inline constexpr const char* kWarmUpStarted = "The programs are being compiled ahead";
inline constexpr const char* kWarmUpDone = "Every program is compiled ahead";
inline constexpr const char* kNoWarmUp = "No program is compiled ahead: the driver keeps no cache";
inline constexpr const char* kWarmUpKept = "The driver's cache holds every program from an earlier run";
// What a quit leaves undone, as "The compiling ahead stopped at draw 12 of 200, 1 after the quit".
inline constexpr const char* kWarmUpStopped = "The compiling ahead stopped";
// The name of the worker's thread.
inline constexpr const char* kWarmUpThread = "shader warm-up";

// The GNU build id among the ELF notes of a segment, as hex digits, or nothing. A note that runs past the
// end of `notes` ends the search unread.
std::string build_id_in(std::span<const std::byte> notes);

// Whether a thread of this process may leave SCHED_IDLE for the usual priority, as a quit needs the warm-up
// to. That takes the right to raise a thread's priority, which an account seldom has (RLIMIT_NICE is 0 by
// default); the warm-up runs at SCHED_BATCH without it.
bool idle_can_be_left();

// What the programs compile to: this build of the app, the builds of the libraries loaded (the driver's among
// them) and the driver of the current context. Empty when the app's build cannot be told apart from others.
std::string compiled_build();

// Compiles every program that drawing can use on a thread of its own, at the lowest priority, so that the GL
// driver's cache holds them before a scene needs them and the main thread compiles none. It draws with a
// second context, which shares the window's, in a hidden window of its own.
class ShaderWarmUp {
 public:
  // Makes the second context, with `window`'s context current on the calling thread, where it stays current.
  // Once every program is compiled, and only then, calls `done` on its own thread.
  ShaderWarmUp(SDL_Window* window, std::function<void()> done);
  // Stops the work at its next draw and waits for the thread, which it never does otherwise.
  ~ShaderWarmUp();
  ShaderWarmUp(const ShaderWarmUp&) = delete;
  ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

  // Starts the thread. Where the context could not be made, nothing is done.
  void start();
  // Never before `start`, but where the context could not be made. Once it is, destroying it waits for
  // nothing and gives back the memory of its context.
  bool finished() const;

 private:
  struct Worker;

  std::unique_ptr<Worker> worker_;
};

}  // namespace rilobix
