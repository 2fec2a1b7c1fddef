#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace rilobix {

// What a window manager's frame adds on each side of a window, in pixels.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};
// Where a window of `size` goes within `room`, the part of the screen that is left to windows, in screen
// pixels from the top-left corner: the largest of its shape that fits there with its frame, with the frame
// in the middle. None when it fits as it is.
struct Placement {
  Vec2 size;
  Vec2 corner;  // the window's own top-left corner, inside its frame
};
std::optional<Placement> placed_with_its_frame(Vec2 size, Rect room, Frame frame);

// A window manager may tell the size of its frame only in an event once the window shows, so a window is
// fitted again once it is told, within its first seconds, before anyone could have resized it.
class FramingWait {
 public:
  static constexpr double kLongestSeconds = 3;

  // From `opened_at`, a wall time of the app's clock.
  explicit FramingWait(double opened_at) : until_(opened_at + kLongestSeconds) {}

  // Calls `fit` at `now`, until it has returned true, once the frame was known and the window fitted with
  // it, or the wait is over.
  template <typename Fit>
  void poll(double now, Fit&& fit) {
    if (!framed_ && now <= until_) framed_ = fit();
  }

 private:
  double until_;
  bool framed_ = false;
};

// The app's window, which is the renderer's surface for as long as it lives. It opens when the first picture
// is drawn, so that a run that never draws needs no display and pays for no GL context.
class Window : public Surface {
 public:
  // kAny leaves the choice to the desktop and to SDL_VIDEODRIVER.
  enum class Display { kAny, kOffscreen };

  // With `compile_ahead`, every shader is compiled into the driver's cache from the moment that the window
  // opens, in a process of its own: see ShaderWarmUp.
  explicit Window(Vec2 size, Display display = Display::kAny, bool compile_ahead = false);
  ~Window() override;

  // Hands what has happened since the last call to the input, the renderer and the app's life cycle.
  void poll_events();

  void activate() override;
  void present() override;
  bool presents_nowhere() const override;
  // Ends the warm-up where it is at work, at once, so that nothing is left compiling once the app has quit.
  void end_warm_up();

 private:
  class Native;

  Display display_;
  bool compile_ahead_;
  std::unique_ptr<Native> native_;
};

// Sets SDL's attributes of the GL context of the app's windows before one is made. The warm-up asks for the
// same, since the driver compiles a program for the format of the framebuffer that it draws into.
void ask_for_the_windows_context();

// The largest size of the shape of `wanted` that lies within `room`, in whole pixels: `wanted` itself where
// it fits.
Vec2 fitted_window_size(Vec2 wanted, Vec2 room);

}  // namespace rilobix
