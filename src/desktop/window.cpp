#include "desktop/window.h"

#include <SDL.h>
#include <glm/common.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/shader_cache.h"
#include "desktop/shader_warm_up.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/base/settings.h"
#include "engine/input/input_state.h"
#include "engine/render/gl_handle.h"
#include "engine/render/render_state.h"
#include "engine/scene/lifecycle.h"

namespace rilobix {
namespace {

constexpr const char* kTitle = "Rilo & Bix";
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 180;

// Keeps SDL's video subsystem running.
struct Video {
  explicit Video(Window::Display display) : shader_cache(folders().cache) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (display == Window::Display::kOffscreen) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("no display can be opened: {}", SDL_GetError());
  }
  Video(const Video&) = delete;
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  ShaderCache shader_cache;  // Before the driver is loaded.
};

Key to_key(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_HOME:
      return Key::kHome;
    case SDLK_END:
      return Key::kEnd;
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_AC_BACK:
      return Key::kEscape;
    default:
      return code <= SDLK_DELETE ? static_cast<Key>(code) : Key::kNone;  // Both number them as ASCII.
  }
}

void feed_key(const SDL_KeyboardEvent& event) {
  const Key key = to_key(event.keysym.sym);
  if (key == Key::kNone) return;
  if (event.state == SDL_RELEASED) return input_state().input.feed_key_up(key);
  const auto held = [&](int mask) { return (event.keysym.mod & mask) != 0; };
  input_state().input.feed_key_down(
      key, {.shift = held(KMOD_SHIFT), .control = held(KMOD_CTRL), .alt = held(KMOD_LALT)},
      event.repeat != 0);
}

}  // namespace

std::optional<Placement> placed_with_its_frame(Vec2 size, Rect room, Frame frame) {
  const Vec2 inside = room.size() - Vec2(frame.left + frame.right, frame.top + frame.bottom);
  const Vec2 fitted = fitted_window_size(size, inside);
  if (fitted == size) return std::nullopt;
  return Placement{fitted, room.min + Vec2(frame.left, frame.top) + glm::floor((inside - fitted) / 2.0f)};
}

// The open window with its GL context.
class Window::Native {
 public:
  // The size is fitted within the room that the screen leaves to windows, and the renderer is told.
  Native(Display display, Vec2 size, bool compile_ahead) : video_(display) {
    if (compile_ahead) start_warm_up_early();
    ask_for_the_windows_context();
    const Vec2 wanted = size;
    if (!offscreen_) size = fitted_window_size(size, usable_room(0));
    window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw Error("no window with OpenGL ES 3 can be opened: {}", SDL_GetError());
    wanted_ = wanted;
    fit_once_framed(size);
    tell_the_size(size);
    video_.shader_cache.hold_room();
    if (compile_ahead) prepare_warm_up();
    if (size.x >= kSmallestWidth && size.y >= kSmallestHeight) {
      SDL_SetWindowMinimumSize(window_.get(), kSmallestWidth, kSmallestHeight);
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
  }

  ~Native() { gl::forget_context(); }

  void present() { SDL_GL_SwapWindow(window_.get()); }

  // Once a window manager tells the size of its frame: see FramingWait.
  void fit_once_framed() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    Vec2 size(width, height);
    if (fit_once_framed(size) && size != Vec2(width, height)) tell_the_size(size);
  }

  void end_warm_up_once_finished() {
    if (warm_up_ && warm_up_->ended()) warm_up_.reset();
  }

  void end_warm_up() { warm_up_.reset(); }

  bool offscreen() const { return offscreen_; }

  void handle(const SDL_Event& event) {
    Input& input = input_state().input;
    switch (event.type) {
      case SDL_QUIT:
        return lifecycle().request_quit();
      case SDL_WINDOWEVENT:
        return handle(event.window);
      case SDL_MOUSEMOTION:
        return input.feed_pointer_move(to_screen(event.motion.x, event.motion.y));
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        return handle(event.button);
      case SDL_MOUSEWHEEL:
        return input.feed_wheel({event.wheel.preciseX, event.wheel.preciseY});
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return feed_key(event.key);
      case SDL_TEXTINPUT:
        return input.feed_text(event.text.text);
    }
  }

 private:
  // The middle of the pixel, from the bottom-left corner.
  static Vec2 to_screen(int x, int y) { return {x + 0.5f, renderer().screen_size().y - y - 0.5f}; }

  void handle(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Vec2 position = to_screen(event.x, event.y);
    if (event.state == SDL_RELEASED) return input_state().input.feed_pointer_up(position);
    input_state().input.feed_pointer_down(position);
  }

  void handle(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        return renderer().set_screen_size({event.data1, event.data2});
      case SDL_WINDOWEVENT_MINIMIZED:
        return lifecycle().set_in_background(true);
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        return lifecycle().set_in_background(false);
    }
  }

  // Where the desktop's panels leave room on the display, or nothing where that cannot be told.
  static Vec2 usable_room(int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {};
    return {usable.w, usable.h};
  }

  // Whether the window was fitted with its frame just now, to `size`.
  bool fit_once_framed(Vec2& size) {
    bool fitted = false;
    if (!offscreen_)
      framing_.poll(app_clock().wall_time(), [&] { return fitted = fit_with_its_frame(size); });
    return fitted;
  }

  // A window manager's frame comes on top of the size, once the window is open: false while it is not known.
  // A window that does not fit with it is made smaller and placed so that its frame lies in the room.
  bool fit_with_its_frame(Vec2& size) {
    Frame frame;
    SDL_Rect usable{};
    // The frame first: SDL keeps it, where the usable room is asked of the display server, which a frame of
    // the first seconds without a window manager would otherwise do each time.
    if (SDL_GetWindowBordersSize(window_.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame.top + frame.left + frame.bottom + frame.right == 0 ||
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_.get()), &usable) != 0 || usable.w <= 0 ||
        usable.h <= 0) {
      return false;
    }
    const Rect room{{usable.x, usable.y}, {usable.x + usable.w, usable.y + usable.h}};
    if (const std::optional<Placement> placed = placed_with_its_frame(size, room, frame)) {
      SDL_SetWindowSize(window_.get(), placed->size.x, placed->size.y);
      SDL_SetWindowPosition(window_.get(), placed->corner.x, placed->corner.y);
      size = placed->size;
    }
    return true;
  }

  void tell_the_size(Vec2 size) const {
    if (size != wanted_) {
      log::info("The window is {}x{}, the most of {}x{} that the screen has room for", size.x, size.y,
                wanted_.x, wanted_.y);
      renderer().set_screen_size(size);
    } else {
      log::info("The window is {}x{}", size.x, size.y);
    }
  }

  // Before the window opens, which loads the driver and is the longest part of a start, unless the cache was
  // filled by this build of the app: the process then has its own context at about the time of the first
  // frame, and compiles beside it what that frame draws. Whether the libraries and the driver are those of
  // that filling can be told only once they are loaded.
  void start_warm_up_early() {
    if (video_.shader_cache.keeps() && !video_.shader_cache.compiled_ahead_by(program_build()))
      start_warm_up();
  }

  // As the window opens, while the driver's libraries are those that the programs compile to. The whole
  // warm-up is skipped where the driver's cache holds what it would compile.
  void prepare_warm_up() {
    const ShaderCache& cache = video_.shader_cache;
    build_ = compiled_build();
    if (warm_up_) return;
    if (!cache.keeps()) {
      log::info("{}", kNoWarmUp);
    } else if (cache.compiled_ahead_for(build_)) {
      log::info("{}", kWarmUpKept);
    } else {
      start_warm_up();
    }
  }

  void start_warm_up() {
    warm_up_ =
        std::make_unique<ShaderWarmUp>([this] { video_.shader_cache.remember_compiled_ahead(build_); });
    warm_up_->start();
  }

  Video video_;
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<void, SDL_GL_DeleteContext> context_;
  const bool offscreen_ = SDL_GetCurrentVideoDriver() == std::string_view("offscreen");
  std::unique_ptr<ShaderWarmUp> warm_up_;
  std::string build_;  // what the warm-up compiles to
  Vec2 wanted_;
  FramingWait framing_{app_clock().wall_time()};
};

Window::Window(Vec2 size, Display display, bool compile_ahead)
    : display_(display), compile_ahead_(compile_ahead) {
  renderer().set_screen_size(size);
  renderer().set_surface(this);
}

Window::~Window() {
  if (RenderState* render = Installed<RenderState>::existing()) render->renderer.set_surface(nullptr);
}

void Window::poll_events() {
  if (!native_) return;
  lifecycle().keep_screen_awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  SDL_ShowCursor(lifecycle().show_cursor ? SDL_ENABLE : SDL_DISABLE);
  for (SDL_Event event; SDL_PollEvent(&event);) native_->handle(event);
  native_->fit_once_framed();
  native_->end_warm_up_once_finished();
}

void Window::activate() {
  if (!native_) native_ = std::make_unique<Native>(display_, renderer().screen_size(), compile_ahead_);
}

void Window::present() { native_->present(); }

bool Window::presents_nowhere() const { return native_->offscreen(); }

void Window::end_warm_up() {
  if (native_) native_->end_warm_up();
}

void ask_for_the_windows_context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // Cameras have their own.
}

Vec2 fitted_window_size(Vec2 wanted, Vec2 room) {
  if (room.x <= 0 || room.y <= 0 || (wanted.x <= room.x && wanted.y <= room.y)) return wanted;
  const float scale = std::min(room.x / wanted.x, room.y / wanted.y);
  return glm::floor(wanted * scale);
}

}  // namespace rilobix
