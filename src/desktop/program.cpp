/*
 * Starts other programs without a shell and exchanges bytes with them in one of two ways. One call
 * gives a program its whole input in a memory file, waits for its end and then reads its output
 * from another; a piped program instead talks over a socket pair while it runs. Both start it
 * through the same function and wait for its end through the same helper, which leaves no zombie
 * behind.
 */
#include "desktop/program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <tuple>
#include <utility>

#include "engine/base/error.h"

namespace rilobix {
namespace {

bool ends_well(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
  // The raw status is 0 only for an exit with code 0; another code or a fatal signal makes it
  // nonzero.
  return status == 0;
}

template <class Byte>
bool transfer_all(std::span<Byte> bytes, auto transfer_some) {
  // One call may pass only a part: of 10 bytes, 4 may go first, and the loop goes on with the
  // other 6. A count of 0 means that the other side has closed.
  while (!bytes.empty()) {
    const ssize_t count = transfer_some(bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

MemoryFile::MemoryFile(std::string_view bytes) : descriptor_(memfd_create("rilobix", MFD_CLOEXEC)) {
  // If no file was made, the descriptor is -1 and this write fails too, even for no bytes. Unlike
  // write, pwrite leaves the offset at 0, where a child given the file as its input begins to
  // read.
  if (pwrite(descriptor_, bytes.data(), bytes.size(), 0) == std::ssize(bytes)) return;
  close(descriptor_);
  throw Error("cannot make a file in memory");
}

MemoryFile::~MemoryFile() { close(descriptor_); }

std::string MemoryFile::bytes() const {
  std::string all(static_cast<std::size_t>(lseek(descriptor_, 0, SEEK_END)), '\0');
  if (pread(descriptor_, all.data(), all.size(), 0) != std::ssize(all))
    throw Error("cannot read a file in memory");
  return all;
}

pid_t spawn_program(std::vector<std::string> command, const Spawning& spawning) {
  std::vector<std::string> variables = spawning.variables;
  // The given variables come first because getenv takes the first match in the list.
  for (char** inherited = environ; *inherited; ++inherited) variables.emplace_back(*inherited);
  const std::vector<char*> arguments = null_terminated(command), environment = null_terminated(variables);

  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  for (const auto& [stream, standard, mode] : {std::tuple(spawning.input, STDIN_FILENO, O_RDONLY),
                                               std::tuple(spawning.output, STDOUT_FILENO, O_WRONLY),
                                               std::tuple(spawning.error, STDERR_FILENO, O_WRONLY)}) {
    if (stream >= 0) {
      // The copy loses the close-on-exec mark, so a marked descriptor still reaches the program as
      // its standard stream.
      posix_spawn_file_actions_adddup2(&streams, stream, standard);
    } else {
      posix_spawn_file_actions_addopen(&streams, standard, "/dev/null", mode, 0);
    }
  }
  // Actions run in the order they were added, so this must follow the copies, whose sources it
  // closes.
  if (spawning.closes_the_rest) posix_spawn_file_actions_addclosefrom_np(&streams, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  pid_t child = 0;
  // The error is the returned number, not errno.
  const int failure =
      posix_spawnp(&child, arguments.front(), &streams, &attributes, arguments.data(), environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&streams);
  if (failure) throw Error("cannot start {}: {}", command.front(), std::generic_category().message(failure));
  return child;
}

std::vector<char*> null_terminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string run_program(std::vector<std::string> command, std::string_view input,
                        std::vector<std::string> variables) {
  const MemoryFile in(input), out;
  const Spawning spawning{
      .input = in.descriptor(), .output = out.descriptor(), .variables = std::move(variables)};
  // The command is copied here, so that its name is still there for the message.
  if (!ends_well(spawn_program(command, spawning))) throw Error("{} failed", command.front());
  return out.bytes();
}

// A socket, since unlike a pipe it can be written to without the risk of a SIGPIPE.
PipedProgram::PipedProgram(std::vector<std::string> command) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw Error("cannot make a stream for {}", command.front());
  try {
    process_ = spawn_program(std::move(command), {.input = ends[1], .output = ends[1]});
  } catch (const Error&) {
    // The destructor does not run for a constructor that throws.
    for (const int end : ends) close(end);
    throw;
  }
  // While the app held this end too, a read would never see the stream end after the program had
  // gone.
  close(ends[1]);
  socket_ = ends[0];
}

PipedProgram::~PipedProgram() {
  // A process of 0 must be skipped, since kill would then signal the app's own process group.
  if (process_) {
    kill(process_, SIGKILL);
    ends_well(process_);
  }
  close(socket_);
}

bool PipedProgram::read(std::span<std::byte> bytes) const {
  return transfer_all(bytes, [this](auto rest) { return recv(socket_, rest.data(), rest.size(), 0); });
}

bool PipedProgram::write(std::span<const std::byte> bytes) const {
  return transfer_all(bytes,
                      [this](auto rest) { return send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL); });
}

// The blocked read gets a count of 0 and gives false; the descriptor stays open until the
// destructor.
void PipedProgram::interrupt() const { shutdown(socket_, SHUT_RDWR); }

bool PipedProgram::finish() {
  shutdown(socket_, SHUT_WR);
  // Setting it to 0 keeps the destructor from killing an ended process, and makes a second call
  // give false.
  return process_ && ends_well(std::exchange(process_, 0));
}

}  // namespace rilobix
