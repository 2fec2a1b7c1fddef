#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// The pointers that exec and posix_spawn take for an argument or environment list, ended by a null one. They
// point into `texts`, which must outlive them.
std::vector<char*> null_terminated(std::vector<std::string>& texts);

// A file that lives in memory only, which unlike a pipe never fills up, so that neither the app nor a program
// that it started has to wait for the other.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes = {});
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int descriptor() const { return descriptor_; }
  std::string bytes() const;

 private:
  int descriptor_;
};

// How a program is started: its streams, -1 for none, and what it inherits of the app.
struct Spawning {
  int input = -1;
  int output = -1;
  int error = -1;
  // "NAME=value", before the app's own environment.
  std::vector<std::string> variables;
  // Whether it is spared the descriptors that the app did not mark to be closed, its display's among them.
  bool closes_the_rest = false;
};
// Starts a program, by its path or else from the PATH, without a shell, in a process group of its own so
// that a Ctrl+C meant for the app does not reach it. Throws when it cannot start.
pid_t spawn_program(std::vector<std::string> command, const Spawning& spawning);

// Runs a program of the PATH, without a shell, and gives its standard output once it has ended. Throws when
// it cannot start or fails. `variables`, each "NAME=value", come before the app's own environment. Safe from
// any thread.
std::string run_program(std::vector<std::string> command, std::string_view input,
                        std::vector<std::string> variables = {});

// A running program whose standard input and output are streams. Destroying it kills the program.
class PipedProgram {
 public:
  // Throws when it cannot start.
  explicit PipedProgram(std::vector<std::string> command);
  ~PipedProgram();
  PipedProgram(const PipedProgram&) = delete;
  PipedProgram& operator=(const PipedProgram&) = delete;

  // These wait until all bytes have passed, and give false when the program has ended.
  bool read(std::span<std::byte> bytes) const;
  bool write(std::span<const std::byte> bytes) const;
  // Ends another thread's read.
  void interrupt() const;
  // Closes the program's input and waits for its end. False when it failed.
  bool finish();

 private:
  int socket_ = -1;
  int process_ = 0;  // 0 once it has ended
};

}  // namespace rilobix
