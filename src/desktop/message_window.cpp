/*
 * Logs a message and, on an X11 or Wayland desktop, holds the caller until the user dismisses a
 * small window that shows it. One Layout, measured before the window exists, gives the window its
 * height and the button its place, and both closing and highlighting test the pointer against that
 * same button. Each repaint draws a whole new bitmap, which is then copied to the window's
 * surface.
 */
#include "desktop/message_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/owned.h"
#include "engine/render/bitmap.h"
#include "engine/text/text_block.h"

namespace rilobix {
namespace {

// In pixels, as the app's canvas is in units at its usual size.
constexpr int kWidth = 560;
constexpr int kMargin = 32;
constexpr int kButtonHeight = 64;
constexpr int kButtonPadding = 40;
constexpr int kButtonWidest = kWidth - 2 * kMargin;
constexpr float kRadius = 16;
constexpr float kTextSize = 24;

constexpr Pixel kCream{0xFF, 0xF8, 0xEC, 0xFF};
constexpr Pixel kBlue{0x1A, 0x7B, 0xD9, 0xFF};
constexpr Pixel kDarkBlue{0x13, 0x5F, 0xA8, 0xFF};
constexpr Color kInk{0x2B / 255.0f, 0x23 / 255.0f, 0x50 / 255.0f, 1};

// Both as pixels from the window's top-left corner.
struct Box {
  // Here y grows downwards, as in SDL's events, while the boxes given to the text blocks count y
  // upwards from the window's bottom.
  int x = 0, y = 0, width = 0, height = 0;

  // The right and bottom edges are outside: a box at x 32 that is 128 wide holds 32 to 159, but
  // not 160.
  bool holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The message and its button, laid out for the window.
class Layout {
 public:
  explicit Layout(const Message& message) {
    // Only an explicit right_to_left mirrors the layout; from_text keeps the text at the left and
    // the button at the right.
    const bool right_to_left = message.direction == Direction::right_to_left;
    const TextStyle text_style{.size = kTextSize,
                               .rich = false,
                               .horizontal = right_to_left ? HorizontalAlign::kRight : HorizontalAlign::kLeft,
                               .direction = message.direction};
    text_.set_style(text_style);
    text_.set_text(message.text);
    const float text_height = std::ceil(text_.preferred_height(kWidth - 2 * kMargin));

    TextStyle label_style = text_style;
    label_style.bold = true;
    label_style.horizontal = HorizontalAlign::kCenter;
    label_style.vertical = VerticalAlign::kMiddle;
    label_style.wrap = false;
    label_style.best_fit = true;
    label_.set_style(label_style);
    label_.set_text(message.button);
    const int label_width = static_cast<int>(std::ceil(label_.preferred_width()));

    // The three margins lie above the text, between it and the button, and below the button. A
    // text 58 high gives 58 + 96 + 64 = 218.
    height_ = static_cast<int>(text_height) + 3 * kMargin + kButtonHeight;
    // A label 100 wide gives a button of 180; one of 20 would give 100 and is raised to 128, and
    // no button is wider than the text's column of 496.
    const int button_width = std::clamp(label_width + 2 * kButtonPadding, 2 * kButtonHeight, kButtonWidest);
    button_ = {right_to_left ? kMargin : kWidth - kMargin - button_width, height_ - kMargin - kButtonHeight,
               button_width, kButtonHeight};
    // Counted from the bottom, so the text's top lies one margin below the window's top edge.
    text_.set_box({{kMargin, height_ - kMargin - text_height}, {kWidth - kMargin, height_ - kMargin}});
    const float bottom = height_ - button_.y - button_.height;
    // The label may use half of the padding on each side, so it has 40 to spare unless the button
    // was cut to its widest.
    label_.set_box({{button_.x + kButtonPadding / 2.0f, bottom},
                    {button_.x + button_.width - kButtonPadding / 2.0f, bottom + button_.height}});
  }

  int height() const { return height_; }
  const Box& button() const { return button_; }

  Bitmap picture(bool button_pointed) const {
    Bitmap pixels(kWidth, height_, kCream);
    // The button goes before the label, which is blended over it.
    fill_rounded(pixels, button_, button_pointed ? kDarkBlue : kBlue);
    text_.draw(pixels, kInk);
    label_.draw(pixels, kWhite);
    return pixels;
  }

 private:
  // With edges smoothed over a pixel.
  static void fill_rounded(Bitmap& pixels, const Box& box, Pixel color) {
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) {
        // The distance from the pixel's centre to the nearest corner circle's centre, on each
        // axis; it is 0 between the corners, so the straight sides stay straight.
        const float dx =
            std::max({box.x + kRadius - (x + 0.5f), x + 0.5f - (box.x + box.width - kRadius), 0.0f});
        const float dy =
            std::max({box.y + kRadius - (y + 0.5f), y + 0.5f - (box.y + box.height - kRadius), 0.0f});
        // In the corner pixel both distances are 15.5, their hypotenuse is about 21.9, and the
        // coverage is 0; halfway along a side it is 16.5 - 15.5 = 1, a full pixel.
        const float coverage = std::clamp(kRadius + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
        Pixel& under = pixels.at(x, y);
        const auto mixed = [coverage](std::uint8_t below, std::uint8_t above) {
          // The added half rounds to the nearest value: 255 below and 26 above at a coverage of
          // 0.5 give 141.
          return static_cast<std::uint8_t>(below + (above - below) * coverage + 0.5f);
        };
        under = {mixed(under.r, color.r), mixed(under.g, color.g), mixed(under.b, color.b), 0xFF};
      }
    }
  }

  TextBlock text_;
  TextBlock label_;
  int height_ = 0;
  Box button_;
};

void present(SDL_Window* window, const Bitmap& picture) {
  // Asked for at every drawing, as SDL drops a window's surface when the window is resized. It
  // belongs to the window and is not freed here.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  // This surface borrows the picture's memory without copying it, so the picture must outlive it.
  // The blit only reads from it, which makes the const_cast harmless, and converts the pixels to
  // the window's format.
  const Owned<SDL_Surface, SDL_FreeSurface> drawn(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(picture.pixels().data()), picture.width(), picture.height(), 32,
      picture.width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32));
  if (!shown || !drawn || SDL_BlitSurface(drawn.get(), nullptr, shown, nullptr) != 0 ||
      SDL_UpdateWindowSurface(window) != 0) {
    log::info("the message window cannot be drawn: {}", SDL_GetError());
  }
}

bool closes(const SDL_Event& event, const Box& button) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      return event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
             event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_SPACE;
    case SDL_MOUSEBUTTONUP:
      // It is the release that counts, and only where it happens, not where the press began.
      return event.button.button == SDL_BUTTON_LEFT && button.holds(event.button.x, event.button.y);
    default:
      return false;
  }
}

// Keeps SDL's video subsystem running, without the signal handlers that would take SIGTERM from the user, and
// with no GL.
struct Video {
  Video() {
    // Set before the subsystem starts, since SDL decides on its signal handlers as it starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window system's own pixels, rather than a GL texture whose shaders the driver would cache.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  Video(const Video&) = delete;
  ~Video() {
    // SDL counts the starts of a subsystem, so only one that succeeded may be paired with a quit.
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool started = false;
};

}  // namespace

void show_message_window(const Message& message) {
  log::info("{}: {} [{}]", kMessageBox, message.text, message.button);
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A string_view cannot be made from a null pointer, which is what an unset hint gives.
  const std::string_view asked = hint ? hint : "";
  if (asked == "offscreen" || asked == "dummy") return;
  // Declared before the window, so that it is destroyed after it and SDL still runs while the
  // window is taken down.
  const Video video;
  if (!video.started) return log::info("no message window: {}", SDL_GetError());
  // Without a desktop SDL may still open a screen of its own, on which nobody could close the window.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "x11" && driver != "wayland") return log::info("no message window on {}", driver);

  const Layout layout(message);
  const Owned<SDL_Window, SDL_DestroyWindow> window(SDL_CreateWindow(
      "Rilo & Bix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, layout.height(), 0));
  // A window system without pixels of its own for it would show an empty window.
  if (!window || !SDL_GetWindowSurface(window.get()))
    return log::info("no message window: {}", SDL_GetError());
  SDL_RaiseWindow(window.get());

  bool pointed = false;
  present(window.get(), layout.picture(pointed));
  // A failed wait ends the loop as well, so that the caller is not held by a window that gets no
  // more events.
  for (SDL_Event event; SDL_WaitEvent(&event) && !closes(event, layout.button());) {
    const bool was_pointed = pointed;
    if (event.type == SDL_MOUSEMOTION) pointed = layout.button().holds(event.motion.x, event.motion.y);
    // A pointer that leaves the window sends no further motion, so without this the button would
    // stay dark.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) pointed = false;
    // Window events redraw even when nothing changed, since the window may have been uncovered or
    // resized; motion redraws only as the pointer enters or leaves the button.
    if (event.type == SDL_WINDOWEVENT || pointed != was_pointed)
      present(window.get(), layout.picture(pointed));
  }
}

}  // namespace rilobix
