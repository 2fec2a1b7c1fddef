#include "desktop/shader_warm_up.h"

#include <SDL.h>

#include <atomic>
#include <exception>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/render/warm_up.h"

namespace rilobix {

struct ShaderWarmUp::Worker {
  void run(std::stop_token stop) {
    if (SDL_GL_MakeCurrent(hidden.get(), context.get()) == 0) {
      try {
        warm_up_programs(stop);
        if (!stop.stop_requested()) log::info("{}", kWarmUpDone);
      } catch (const std::exception& error) {
        log::warning("the shaders are compiled as they are first drawn: {}", error.what());
      }
      SDL_GL_MakeCurrent(hidden.get(), nullptr);
    } else {
      log::warning("the shaders are compiled as they are first drawn: {}", SDL_GetError());
    }
    finished = true;
  }

  Owned<SDL_Window, SDL_DestroyWindow> hidden;
  Owned<void, SDL_GL_DeleteContext> context;
  std::atomic<bool> finished = false;
  std::jthread thread;  // Last, so that it ends first.
};

ShaderWarmUp::ShaderWarmUp(SDL_Window* window) : worker_(std::make_unique<Worker>()) {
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
