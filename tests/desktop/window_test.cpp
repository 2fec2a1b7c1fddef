#include "desktop/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include <vector>

#include "desktop/quit_signals.h"
#include "engine/engine_state.h"
#include "engine/input/input_state.h"
#include "engine/render/renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

class WindowEvents : public testing::Test {
 protected:
  WindowEvents() {
    window.activate();
    deliver({});
  }

  void deliver(std::vector<SDL_Event> events) {
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    window.poll_events();
    input.begin_frame();
    world().run_frame(0);
  }

  static SDL_Event change(SDL_WindowEventID what, int width = 0, int height = 0) {
    return {.window = {
                .type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(what), .data1 = width, .data2 = height}};
  }
  static SDL_Event press(Uint8 button, int x, int y) {
    return {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .state = SDL_PRESSED, .x = x, .y = y}};
  }
  static SDL_Event key(SDL_Keycode code, Uint16 modifiers = 0) {
    return {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = code, .mod = modifiers}}};
  }

  EngineState engine;
  Window window{{400, 300}, Window::Display::kOffscreen};
  Input& input = input_state().input;
};

TEST_F(WindowEvents, TheMainButtonIsAFingerMeasuredFromTheBottomOfTheResizedWindow) {
  deliver({press(SDL_BUTTON_RIGHT, 1, 1)});
  EXPECT_FALSE(input.pointer_held());
  deliver({change(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), press(SDL_BUTTON_LEFT, 10, 0)});
  EXPECT_EQ(renderer().screen_size(), Vec2(800, 600));
  EXPECT_TRUE(input.pointer_pressed());
  EXPECT_EQ(input.pointer_position(), Vec2(10.5, 599.5));
}

TEST_F(WindowEvents, KnownKeysAndTextArriveInOrder) {
  deliver({key(SDLK_TAB, KMOD_RSHIFT),
           key(SDLK_F5),
           key(SDLK_KP_ENTER),
           {.text = {.type = SDL_TEXTINPUT, .text = "é"}}});
  ASSERT_EQ(input.events().size(), 3u);
  EXPECT_EQ(input.events()[0].key, Key::kTab);
  EXPECT_TRUE(input.events()[0].modifiers.shift);
  EXPECT_EQ(input.events()[1].key, Key::kEnter);
  EXPECT_EQ(input.events()[2].text, "é");
}

TEST_F(WindowEvents, MinimisingIsTheBackgroundAndClosingAQuitRequest) {
  deliver({change(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_TRUE(lifecycle().in_background());
  deliver({change(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_FALSE(lifecycle().in_background());
  deliver({{.type = SDL_QUIT}});
  EXPECT_TRUE(lifecycle().has_quit());
}

// As a swap to a display does, so that a frame costs and holds offscreen what it does on a device.
TEST(AnOffscreenWindow, HasDrawnAFrameOnceItIsPresented) {
  const EngineState engine;
  const Window window({1280, 720}, Window::Display::kOffscreen);
  GLsync drawn = nullptr;
  renderer().add_pass(Renderer::Layer::kCanvases, [&] {
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  });
  for (int frame = 0; frame < 3; ++frame) {
    renderer().draw_frame();
    EXPECT_EQ(glClientWaitSync(drawn, 0, 0), static_cast<GLenum>(GL_ALREADY_SIGNALED)) << "frame " << frame;
    glDeleteSync(drawn);
  }
}

TEST(AWindow, IsNeverLargerThanTheRoomOnTheScreenAndKeepsItsShape) {
  const struct {
    Vec2 wanted, room, size;
  } cases[] = {
      {{1280, 720}, {1280, 800}, {1280, 720}},   // it fits
      {{1280, 800}, {1280, 800}, {1280, 800}},   // just
      {{2560, 1600}, {1280, 800}, {1280, 800}},  // twice as large
      {{2560, 1600}, {1280, 770}, {1232, 770}},  // under a panel
      {{800, 1600}, {1280, 800}, {400, 800}},    // too tall
      {{1920, 1080}, {1366, 728}, {1294, 728}},  // in whole pixels
      {{1000, 1000}, {999, 2000}, {999, 999}},   // one pixel too wide
      {{2560, 1600}, {0, 0}, {2560, 1600}},      // a screen that cannot be told
  };
  for (const auto& [wanted, room, size] : cases)
    EXPECT_EQ(fitted_window_size(wanted, room), size)
        << wanted.x << "x" << wanted.y << " in " << room.x << "x" << room.y;
}

// The frame of a window manager, with its title bar, comes on top of the window, and the room may begin below
// a panel: the whole of the frame lies in the room, and the window within it.
TEST(AFramedWindow, IsMadeSmallerAndPlacedSoThatItsFrameLiesInTheRoom) {
  constexpr Frame kFrame{.top = 22, .left = 1, .bottom = 4, .right = 3};
  const struct {
    Vec2 size;
    Rect room;
    std::optional<Placement> placed;
  } cases[] = {
      {{1152, 720}, {{0, 0}, {1280, 720}}, Placement{{1110, 694}, {84, 22}}},
      {{1152, 720}, {{0, 30}, {1280, 750}}, Placement{{1110, 694}, {84, 52}}},  // below a panel
      {{1280, 600}, {{100, 0}, {1380, 720}}, Placement{{1276, 598}, {101, 70}}},
      {{1276, 694}, {{0, 0}, {1280, 720}}, std::nullopt},  // it fits just
  };
  for (const auto& [size, room, placed] : cases) {
    const std::optional<Placement> found = placed_with_its_frame(size, room, kFrame);
    ASSERT_EQ(found.has_value(), placed.has_value()) << size.x << "x" << size.y;
    if (!placed) continue;
    EXPECT_EQ(found->size, placed->size) << size.x << "x" << size.y;
    EXPECT_EQ(found->corner, placed->corner) << size.x << "x" << size.y;
  }
}

// A window manager tells the frame in an event, which may never come: the window asks for it from its
// opening to 3 s after, and then never again, nor once it has been fitted with it.
TEST(AFramedWindow, AsksForItsFrameForThreeSecondsAfterItOpened) {
  constexpr double kOpened = 100;
  const struct {
    const char* manager;
    double framed_at;  // when the frame is told
    std::vector<double> asked;
  } cases[] = {
      {"never tells", 1e9, {100, 101.5, 102.999, 103}},
      {"tells at once", 100, {100}},
      {"tells later", 101.5, {100, 101.5}},
  };
  for (const auto& [manager, framed_at, asked] : cases) {
    FramingWait wait(kOpened);
    std::vector<double> found;
    for (const double now : {100.0, 101.5, 102.999, 103.0, 103.001, 104.0, 1000.0}) {
      wait.poll(now, [&] {
        found.push_back(now);
        return now >= framed_at;
      });
    }
    EXPECT_EQ(found, asked) << manager;
  }
}

TEST(QuitSignals, EachSignalIsNotedOnce) {
  QuitSignals signals;
  for (const int signal : {SIGINT, SIGTERM}) {
    EXPECT_FALSE(signals.take());
    std::raise(signal);
    EXPECT_TRUE(signals.take());
  }
}

}  // namespace
}  // namespace rilobix
