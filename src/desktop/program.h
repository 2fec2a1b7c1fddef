#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// The pointers that exec and posix_spawn take for an argument or environment list, ended by a null one. They
// point into `texts`, which must outlive them.
std::vector<char*> null_terminated(std::vector<std::string>& texts);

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
