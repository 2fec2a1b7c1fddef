#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace rilobix {

// The app's window, which is the renderer's surface for as long as it lives. It opens when the first picture
// is drawn, so that a run that never draws needs no display and pays for no GL context.
class Window : public Surface {
 public:
  // kAny leaves the choice to the desktop and to SDL_VIDEODRIVER.
  enum class Display { kAny, kOffscreen };

  explicit Window(Vec2 size, Display display = Display::kAny);
  ~Window() override;

  // Hands what has happened since the last call to the input, the renderer and the app's life cycle.
  void poll_events();

  void activate() override;
  void present() override;

 private:
  class Native;

  Display display_;
  std::unique_ptr<Native> native_;
};

// A message in the desktop's own box, which waits for the user to close it. Nothing happens where there is no
// window system, or when SDL_VIDEODRIVER asks for none.
void show_message_box(const std::string& message);

}  // namespace rilobix
