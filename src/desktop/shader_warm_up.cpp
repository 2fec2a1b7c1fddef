#include "desktop/shader_warm_up.h"

#include <SDL.h>
#include <elf.h>
#include <fmt/core.h>
#include <link.h>

#include <atomic>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/render/gl.h"
#include "engine/render/warm_up.h"

namespace rilobix {

namespace {

// The linker's note of this build, as hex digits, or nothing.
std::string build_id() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* found) {
        // Only the program itself, which comes first.
        for (int index = 0; index < object->dlpi_phnum; ++index) {
          const ElfW(Phdr)& header = object->dlpi_phdr[index];
          if (header.p_type != PT_NOTE) continue;
          const auto* at = reinterpret_cast<const char*>(object->dlpi_addr + header.p_vaddr);
          for (const char* end = at + header.p_memsz; at + sizeof(ElfW(Nhdr)) <= end;) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* description = at + sizeof(ElfW(Nhdr)) + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::string_view(at + sizeof(ElfW(Nhdr)), 3) == "GNU") {
              auto& hex = *static_cast<std::string*>(found);
              for (unsigned byte = 0; byte < note->n_descsz; ++byte)
                hex += fmt::format("{:02x}", static_cast<unsigned char>(description[byte]));
              return 1;
            }
            at = description + ((note->n_descsz + 3) & ~3u);
          }
        }
        return 1;
      },
      &id);
  return id;
}

std::string gl_text(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

}  // namespace

std::string compiled_build() {
  static const std::string program = build_id();
  if (program.empty()) return {};
  return fmt::format("{}\n{}\n{}\n{}\n", program, gl_text(GL_VENDOR), gl_text(GL_RENDERER),
                     gl_text(GL_VERSION));
}

struct ShaderWarmUp::Worker {
  void run(std::stop_token stop) {
    if (SDL_GL_MakeCurrent(hidden.get(), context.get()) == 0) {
      try {
        warm_up_programs(stop);
        if (!stop.stop_requested()) {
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
    return;
  }
  log::info("{}", kWarmUpStarted);
  worker_->thread = std::jthread([worker = worker_.get()](std::stop_token stop) { worker->run(stop); });
}

ShaderWarmUp::~ShaderWarmUp() = default;

bool ShaderWarmUp::finished() const { return !worker_->thread.joinable() || worker_->finished; }

}  // namespace rilobix
