#include "desktop/shader_warm_up.h"

#include <SDL.h>
#include <elf.h>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <link.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/owned.h"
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

std::string compiled_build() {
  std::vector<std::string> ids = loaded_build_ids();
  if (ids.empty() || ids.front().empty()) return {};
  // The driver's cache keys on the driver's own build, which an update can change under the same version, so
  // every library loaded by now counts, in an order that does not depend on how they were loaded.
  std::sort(ids.begin() + 1, ids.end());
  return fmt::format("{}\n{}\n{}\n{}\n", fmt::join(ids, " "), gl_text(GL_VENDOR), gl_text(GL_RENDERER),
                     gl_text(GL_VERSION));
}

// The kernel is asked, on a thread that ends at once.
bool idle_can_be_left() {
  bool left = false;
  std::thread([&left] {
    const sched_param none{};
    left = pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) == 0 &&
           pthread_setschedparam(pthread_self(), SCHED_OTHER, &none) == 0;
  }).join();
  return left;
}

// So that on a device of two cores the frames of the opening scene come first: a thread of SCHED_IDLE runs
// only on a core that nothing else wants. One that could not leave it would hold a quit on a busy machine
// for minutes, as would a higher nice value, which cannot be undone either without that right; SCHED_BATCH
// can be, and lets the frames' thread take the core from it as it wakes.
void run_at_the_lowest_priority() {
  pthread_setname_np(pthread_self(), kWarmUpThread);
  const sched_param none{};
  pthread_setschedparam(pthread_self(), idle_can_be_left() ? SCHED_IDLE : SCHED_BATCH, &none);
}

// At a quit, so that a machine busy with other work, which leaves a thread of SCHED_IDLE next to no time,
// does not hold the quit for the draw under way: for one compile that can be half a minute.
void run_at_the_usual_priority(pthread_t thread) {
  const sched_param none{};
  pthread_setschedparam(thread, SCHED_OTHER, &none);
}

struct ShaderWarmUp::Worker {
  void run(std::stop_token stop) {
    run_at_the_lowest_priority();
    log::info("{}", kWarmUpStarted);
    if (SDL_GL_MakeCurrent(hidden.get(), context.get()) == 0) {
      try {
        WarmUpDraws draws;
        std::atomic<int> made_at_the_quit = -1;
        const std::stop_callback at_the_quit(stop, [&, self = pthread_self()] {
          made_at_the_quit = draws.made.load();
          run_at_the_usual_priority(self);
        });
        warm_up_programs(stop, draws);
        if (stop.stop_requested()) {
          log::info("{} at draw {} of {}, {} after the quit", kWarmUpStopped, draws.made.load(),
                    draws.planned.load(), draws.made - made_at_the_quit);
        } else {
          log::info("{}", kWarmUpDone);
          done();
        }
      } catch (const std::exception& error) {
        log::warning("the shaders are compiled as they are first drawn: {}", error.what());
      }
      SDL_GL_MakeCurrent(hidden.get(), nullptr);
    } else {
      log::warning("the shaders are compiled as they are first drawn: {}", SDL_GetError());
    }
    finished = true;
  }

  std::function<void()> done;
  Owned<SDL_Window, SDL_DestroyWindow> hidden;
  Owned<void, SDL_GL_DeleteContext> context;
  std::atomic<bool> finished = false;
  std::jthread thread;  // Last, so that it ends first.
};

ShaderWarmUp::ShaderWarmUp(SDL_Window* window, std::function<void()> done)
    : worker_(std::make_unique<Worker>()) {
  worker_->done = std::move(done);
  SDL_GLContext shown = SDL_GL_GetCurrentContext();
  worker_->hidden.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  if (worker_->hidden) worker_->context.reset(SDL_GL_CreateContext(worker_->hidden.get()));
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  SDL_GL_MakeCurrent(window, shown);
  if (!worker_->context) {
    log::warning("the shaders are compiled as they are first drawn: {}", SDL_GetError());
    worker_->finished = true;
  }
}

void ShaderWarmUp::start() {
  if (!worker_->context || worker_->thread.joinable()) return;
  worker_->thread = std::jthread([worker = worker_.get()](std::stop_token stop) { worker->run(stop); });
}

ShaderWarmUp::~ShaderWarmUp() = default;

bool ShaderWarmUp::finished() const { return worker_->finished; }

}  // namespace rilobix
