/*
 * Works the controls of the gallery scene the way a learner would, by tapping, dragging, typing
 * and turning the wheel, then reads back what the components hold and show. The fixture stops game
 * time before the scene opens, so scrolling and the carousel have to move without it. The last
 * test turns to the driver itself, which must throw rather than act on something a learner could
 * not reach.
 */
#include "engine/base/clock.h"
#include "engine/input/input_state.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/scrolling/carousel.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "support/journey.h"
#include "support/screen.h"

namespace rilobix {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Game time stands still throughout, as under the pause menu.
class GalleryJourney : public Journey {
 protected:
  GalleryJourney() {
    app_clock().time_scale = 0;
    start("Gallery");
  }

  static float scrolled() { return component<ScrollView>("Scroll View").normalized_position().y; }
};

TEST_F(GalleryJourney, FitsEveryWindow) {
  for (const auto& [width, height] : {std::pair(1280, 720), {1024, 768}, {1920, 1080}}) {
    resize_window(width, height);
    const Bitmap picture = screenshot(fmt::format("gallery_{}x{}", width, height));
    for (const char* card : {"Controls", "Buttons", "Texts"}) {
      const Rect bounds = object(card).rect().world_bounds();
      // The overlap equals the card's own bounds only when no part of it sticks out of the window.
      EXPECT_EQ(bounds.intersection({{0, 0}, Vec2(width, height)}), bounds) << card;
    }
    const Vec2 fill = middle_of("Progress");
    // World y grows upwards and picture rows grow downwards, hence the flip: in a window 720 high,
    // y 20 is read at row 700.
    EXPECT_THAT(picture.at(fill.x, height - fill.y), looks_like({0x23, 0x99, 0x4d, 255}));
    tap("Hello");
  }
  EXPECT_EQ(logged.count("Bonjour from the gallery"), 3);
}

TEST_F(GalleryJourney, TypesIntoTheForm) {
  fill_in("Name", "Zoë");
  // The caret stands after "ë". Left steps before it and Delete removes it, which leaves "Zo" for
  // the typing to complete.
  press(Key::kLeft);
  press(Key::kDelete);
  type("é <b>");
  EXPECT_FALSE(shows_text("Ton prénom"));

  press(Key::kTab);
  EXPECT_EQ(text_of("Canvas/Title"), "Zoé <b>");
  type("été\n123456789");
  // The line break is dropped and the limit counts characters, not bytes: three letters and five
  // digits make eight.
  EXPECT_EQ(component<InputField>("Password").text(), "été12345");
  EXPECT_EQ(text_of("Password"), "••••••••");

  press(Key::kTab, {.shift = true});
  type(" Marie-Charlotte de la Tour");
  EXPECT_TRUE(object("Name").rect().world_bounds().contains(middle_of("Name/Viewport/Text/Caret")));
  screenshot("gallery_typing");

  fill_in("Name", "Léa");
  press(Key::kEnter);
  type("ignored");
  EXPECT_EQ(text_of("Name"), "Léa");
}

TEST_F(GalleryJourney, ChoosesWithTogglesSliderAndDropdown) {
  tap_text("Sous-titres");
  EXPECT_FALSE(shows_text("Привет"));
  tap("Hard");
  // A second tap on the chosen option must not switch it off.
  tap("Hard");
  EXPECT_TRUE(is_shown("Hard/Box/Mark"));
  EXPECT_FALSE(component<Toggle>("Easy").is_on());

  drag_by("Slider/Handle Area/Handle", {600, 0});
  EXPECT_EQ(component<Image>("Gauge").fill_amount, 1);
  tap("Slider");
  EXPECT_NEAR(component<Image>("Gauge").fill_amount, 0.5, 0.01);

  tap("Dropdown");
  screenshot("gallery_dropdown");
  tap("Le perroquet");
  EXPECT_EQ(component<Dropdown>("Dropdown").value(), 2);
  EXPECT_EQ(text_of("Dropdown"), "Le perroquet");
  tap("Dropdown");
  // tap_at() presses a spot whatever covers it. The open list takes this tap, so the button
  // beneath must not open the dialog.
  tap_at(middle_of("Open"));
  EXPECT_FALSE(is_shown("Popup"));
  EXPECT_FALSE(is_shown("Dialog"));
}

TEST_F(GalleryJourney, ScrollsByFingerWheelAndBar) {
  drag_by("Scroll View", {0, 40});
  const float released_at = scrolled();
  // The list has to coast on after the finger lifts, by more than 0.05 in half a second.
  seconds(0.5);
  EXPECT_LT(released_at, 1);
  EXPECT_LT(scrolled(), released_at - 0.05);

  input_state().input.feed_wheel({0, 100});
  frames();
  EXPECT_FLOAT_EQ(scrolled(), 1);

  drag_by("Scroll View", {0, -200});
  EXPECT_GT(scrolled(), 1);
  // Pulled beyond its top the list gives way, then must spring back to exactly 1.
  seconds(1);
  EXPECT_FLOAT_EQ(scrolled(), 1);

  drag_by("Bar/Handle", {0, -400});
  EXPECT_FLOAT_EQ(scrolled(), 0);
  screenshot("gallery_scrolled");
  tap("Top");
  EXPECT_FLOAT_EQ(scrolled(), 1);
  tap("Top");  // out of sight now: the driver scrolls to it
}

TEST_F(GalleryJourney, TurnsTheCarouselRound) {
  tap("Previous");
  seconds(1);
  // Going back from the opening panel wraps round to index 4, and very_happy must wait to the
  // right of it, ready for the drag.
  EXPECT_EQ(component<Carousel>("Carousel").current_panel(), 4);
  EXPECT_NEAR(middle_of("very_sad").x, middle_of("Carousel").x, 0.1);
  EXPECT_GT(middle_of("very_happy").x, middle_of("very_sad").x);

  drag_by("very_sad", {-30, 0});
  seconds(1);
  EXPECT_NEAR(middle_of("very_happy").x, middle_of("Carousel").x, 0.1);
}

TEST_F(GalleryJourney, RefusesWhatALearnerCouldNotDo) {
  EXPECT_THAT([&] { tap("Locked"); }, ThrowsMessage<std::exception>(HasSubstr("disabled")));
  EXPECT_THAT([&] { tap("Close"); }, ThrowsMessage<std::exception>(HasSubstr("hidden")));
  tap("Open");
  screenshot("gallery_dialog");
  EXPECT_THAT([&] { tap("Play"); }, ThrowsMessage<std::exception>(HasSubstr("lands on Canvas/Dialog")));
  EXPECT_THAT([&] { wait_for_scene("Elsewhere", 1); }, ThrowsMessage<std::exception>(HasSubstr("Elsewhere")));
  tap_text("Continuer");
  EXPECT_TRUE(can_tap("Play"));
}

}  // namespace
}  // namespace rilobix
