#include "desktop/shader_warm_up.h"

#include <SDL.h>
#include <elf.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <link.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/program.h"
#include "desktop/window.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/base/text.h"
#include "engine/render/gl.h"
#include "engine/render/warm_up.h"

namespace rilobix {

namespace {

// The linker's note of each object loaded, as hex digits, the program's first; empty for one without a note.
std::vector<std::string> loaded_build_ids() {
  std::vector<std::string> ids;
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* found) {
        std::string& id = static_cast<std::vector<std::string>*>(found)->emplace_back();
        for (int index = 0; index < object->dlpi_phnum && id.empty(); ++index) {
          const ElfW(Phdr)& header = object->dlpi_phdr[index];
          if (header.p_type != PT_NOTE) continue;
          const auto* notes = reinterpret_cast<const std::byte*>(object->dlpi_addr + header.p_vaddr);
          id = build_id_in({notes, header.p_memsz});
        }
        return 0;
      },
      &ids);
  return ids;
}

std::string gl_text(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

}  // namespace

std::string build_id_in(std::span<const std::byte> notes) {
  // Each name and description is padded to 4 bytes. Sizes are added in 64 bits, which the 32-bit sizes of a
  // note cannot overflow.
  const auto padded = [](std::uint64_t size) { return (size + 3) & ~std::uint64_t{3}; };
  for (std::uint64_t at = 0; at + sizeof(ElfW(Nhdr)) <= notes.size();) {
    ElfW(Nhdr) note;
    std::memcpy(&note, notes.data() + at, sizeof note);
    const std::uint64_t name = at + sizeof note, description = name + padded(note.n_namesz);
    if (description + note.n_descsz > notes.size()) break;
    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
        std::memcmp(notes.data() + name, "GNU", 4) == 0) {
      std::string hex;
      for (const std::byte byte : notes.subspan(description, note.n_descsz))
        hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
      return hex;
    }
    at = description + padded(note.n_descsz);
  }
  return {};
}

std::string program_build() { return loaded_build_ids().front(); }

std::string compiled_build() {
  std::vector<std::string> ids = loaded_build_ids();
  if (ids.empty() || ids.front().empty()) return {};
  // The driver's cache keys on the driver's own build, which an update can change under the same version, so
  // every library loaded by now counts, in an order that does not depend on how they were loaded.
  std::sort(ids.begin() + 1, ids.end());
  return fmt::format("{}\n{}\n{}\n{}\n", fmt::join(ids, " "), gl_text(GL_VENDOR), gl_text(GL_RENDERER),
                     gl_text(GL_VERSION));
}

namespace {

// The counts of the draws, which both processes map.
static_assert(std::atomic<int>::is_always_lock_free, "counts in shared memory need no lock");

class SharedDraws {
 public:
  explicit SharedDraws(int file)
      : map_(mmap(nullptr, sizeof(WarmUpDraws), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)) {
    if (map_ == MAP_FAILED) throw Error("cannot map the counts of its draws: {}", std::strerror(errno));
  }
  ~SharedDraws() { munmap(map_, sizeof(WarmUpDraws)); }
  SharedDraws(const SharedDraws&) = delete;
  SharedDraws& operator=(const SharedDraws&) = delete;

  WarmUpDraws& draws() const { return *std::launder(static_cast<WarmUpDraws*>(map_)); }

 private:
  void* map_;
};

// What the process said last, which is why it failed.
std::string last_line_of(const MemoryFile& said) {
  std::vector<std::string> lines = text::split(said.bytes(), "\n");
  std::erase_if(lines, [](const std::string& line) { return text::trim(line).empty(); });
  return lines.empty() ? std::string() : std::string(text::trim(lines.back()));
}

std::string why_it_failed(int status, const MemoryFile& said) {
  if (WIFSIGNALED(status)) return fmt::format("its process was ended by signal {}", WTERMSIG(status));
  const std::string line = last_line_of(said);
  return line.empty() ? fmt::format("its process failed with status {}", WEXITSTATUS(status)) : line;
}

}  // namespace

struct ShaderWarmUp::Process {
  Process() : counts(std::string(sizeof(WarmUpDraws), '\0')), shared(counts.descriptor()) {
    new (&shared.draws()) WarmUpDraws;
  }
  ~Process() {
    if (handle >= 0) close(handle);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  MemoryFile counts;  // its standard output
  SharedDraws shared;
  MemoryFile said;  // its standard error
  pid_t id = 0;
  int handle = -1;  // a descriptor of the process, which names it even once its id is another's
};

ShaderWarmUp::ShaderWarmUp(std::function<void()> done) : done_(std::move(done)) {}

// Started from the main thread, which lives as long as the app: the process is ended as the thread that
// started it ends.
void ShaderWarmUp::start() {
  if (process_ || ended_) return;
  try {
    auto process = std::make_unique<Process>();
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").replace_filename(kWarmUpProgram);
    const char* display = SDL_GetCurrentVideoDriver();
    process->id = spawn_program({program.string(), std::to_string(getpid())},
                                {.output = process->counts.descriptor(),
                                 .error = process->said.descriptor(),
                                 .variables = {fmt::format("SDL_VIDEODRIVER={}", display ? display : "")},
                                 .closes_the_rest = true});
    process->handle = static_cast<int>(syscall(SYS_pidfd_open, process->id, 0));
    process_ = std::move(process);
    log::info("{}", kWarmUpStarted);
  } catch (const std::exception& failure) {
    ended_ = true;
    log::warning("{}: {}", kWarmUpFailed, failure.what());
  }
}

bool ShaderWarmUp::ended() {
  if (!process_) return ended_;
  int status = 0;
  const pid_t found = waitpid(process_->id, &status, WNOHANG);
  if (found == 0 || (found < 0 && errno == EINTR)) return false;
  ended_ = true;
  if (found > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    log::info("{}", kWarmUpDone);
    done_();
  } else {
    log::warning("{}: {}", kWarmUpFailed,
                 found < 0 ? std::string(std::strerror(errno)) : why_it_failed(status, process_->said));
  }
  process_.reset();
  return true;
}

// Without waiting for its end. The kernel tears a killed process down at the process's own priority, which
// on cores kept busy by other work takes seconds, so its memory is given back here, at the app's; what is
// left of it runs none of its own code, and is the app's until the app ends.
ShaderWarmUp::~ShaderWarmUp() {
  if (!process_ || ended()) return;
  if (process_->handle < 0 || syscall(SYS_pidfd_send_signal, process_->handle, SIGKILL, nullptr, 0) != 0)
    kill(process_->id, SIGKILL);
  if (process_->handle >= 0) syscall(SYS_process_mrelease, process_->handle, 0);
  const WarmUpDraws& draws = process_->shared.draws();
  log::info("{} at draw {} of {}", kWarmUpStopped, draws.made.load(), draws.planned.load());
  waitpid(process_->id, nullptr, WNOHANG);
}

struct WarmUpCounts::Mapped {
  explicit Mapped(files::Descriptor opened) : file(std::move(opened)), shared(file.get()) {}
  files::Descriptor file;
  SharedDraws shared;
};

WarmUpCounts::WarmUpCounts(pid_t process) {
  // The process's standard output is that file.
  const std::string path = fmt::format("/proc/{}/fd/1", process);
  files::Descriptor file(open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (file.get() < 0) throw Error("cannot open the counts of the warm-up's draws: {}", std::strerror(errno));
  mapped_ = std::make_unique<Mapped>(std::move(file));
}

WarmUpCounts::~WarmUpCounts() = default;

int WarmUpCounts::planned() const { return mapped_->shared.draws().planned.load(); }

int WarmUpCounts::made() const { return mapped_->shared.draws().made.load(); }

namespace {

// Every thread of this process, the driver's among them, and so those that they start later. SCHED_IDLE needs
// no right to enter, and the process never has to leave it, since a quit ends it with a signal: on a device
// of two cores the frames always come first, whoever runs the app.
void to_the_lowest_priority() {
  const sched_param none{};
  std::error_code unreadable;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", unreadable)) {
    if (const std::optional<int> id = text::parse_int(thread.path().filename().string()))
      sched_setscheduler(*id, SCHED_IDLE, &none);
  }
}

}  // namespace

bool warm_up_in_this_process(int progress) {
  try {
    const SharedDraws shared(progress);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("no display can be opened: {}", SDL_GetError());
    ask_for_the_windows_context();
    {
      const Owned<SDL_Window, SDL_DestroyWindow> hidden(
          SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
      const Owned<void, SDL_GL_DeleteContext> context(hidden ? SDL_GL_CreateContext(hidden.get()) : nullptr);
      if (!context || SDL_GL_MakeCurrent(hidden.get(), context.get()) != 0)
        throw Error("no context with OpenGL ES 3 can be made: {}", SDL_GetError());
      // Only now: the display and the driver are opened at the app's priority, which at the lowest took
      // longer than the app's own first frame on a busy machine, so that the first frame found none of its
      // programs compiled ahead.
      to_the_lowest_priority();
      warm_up_programs({}, shared.draws());
      SDL_GL_MakeCurrent(hidden.get(), nullptr);
    }
    // Unloading the driver writes out what its cache still holds back, before the app is told that all of it
    // is there.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return false;
  }
}

}  // namespace rilobix
