#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/audio/mixer.h"
#include "engine/base/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/timeline/director.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

using testing::SizeIs;

// Minimises and restores the app's window. The offscreen driver of the tests does not minimise, so the event
// that SDL gives for it on a desktop is put in the window's queue, which the app reads at the next frame.
class Background : public LessonJourney {
 protected:
  static void minimise() { tell_window(SDL_WINDOWEVENT_MINIMIZED); }
  static void restore() { tell_window(SDL_WINDOWEVENT_RESTORED); }

 private:
  static void tell_window(SDL_WindowEventID change) {
    renderer().activate();  // which opens the window
    SDL_Event event{.window = {.type = SDL_WINDOWEVENT,
                               .windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow()),
                               .event = static_cast<Uint8>(change)}};
    SDL_PushEvent(&event);
  }
};

TEST_F(Background, AMinimisedLessonStandsStillAndGoesOnWhereItStood) {
  start_in_the_menu_as("Zoé");
  go_to_lesson("M1_L1");
  tap("StartPage/Card/Start");
  wait_for_step("P1");
  tap("Next");
  wait_for_text("Bonjour, Rilo !");
  const Ref<Director> dialogue = activity().director;
  const double at = dialogue->time();
  const std::vector<std::string> heard = mixer().played();

  minimise();
  seconds(10);
  EXPECT_TRUE(lifecycle().in_background());
  EXPECT_EQ(dialogue->time(), at);
  EXPECT_EQ(mixer().played(), heard);
  EXPECT_TRUE(shows_text("Bonjour, Rilo !"));
  EXPECT_THAT(saved("Zoé").sessions, SizeIs(1));

  restore();
  frames();
  EXPECT_NEAR(dialogue->time(), at + kFrameSeconds, 1e-6);
  screenshot("background_restored");
  wait_for_text("Bonjour, les amis !");
  EXPECT_EQ(mixer().played().size(), heard.size() + 1);

  // The pause menu's stop outlasts a minimise.
  tap("PauseButton");
  const double paused_at = dialogue->time();
  minimise();
  seconds(2);
  restore();
  seconds(2);
  EXPECT_EQ(app_clock().time_scale, 0);
  EXPECT_TRUE(is_shown("PauseMenu"));
  EXPECT_EQ(dialogue->time(), paused_at);
}

}  // namespace
}  // namespace rilobix
