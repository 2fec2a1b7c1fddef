/*
 * Loads small canvases to try the helpers of the interface: notices that hide by themselves or by
 * a button, sections that fold, and pictures sized to a frame. The first two are driven by taps
 * and the game clock and judged by what is shown; the last calls its sizing function directly on a
 * table of cases.
 */
#include "core/helpers/widget_helpers.h"

#include "core/helpers/collapse_handler.h"
#include "engine/base/clock.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "support/journey.h"

namespace rilobix {
namespace {

using WidgetHelpersTest = Journey;

TEST_F(WidgetHelpersTest, ANoticeHidesOnceAfterItsGameTimeOrWhenClosed) {
  load(R"(
objects:
  - prefab: prefabs/ui/canvas
    children:
      - {name: Timed, Desactive: {DesactiveAfterSeconds: 1}}
      - {name: Closable, Desactive: {Close: Button}, children: [{prefab: prefabs/ui/text_button}]}
)");
  // With game time at a standstill the button still closes its notice, while the timed one must
  // not count these two seconds.
  app_clock().time_scale = 0;
  tap("Button");
  seconds(2);
  EXPECT_FALSE(is_shown("Closable"));
  EXPECT_TRUE(is_shown("Timed"));

  app_clock().time_scale = 1;
  seconds(1.1);
  EXPECT_FALSE(is_shown("Timed"));
  object("Closable").set_active(true);
  seconds(8);
  EXPECT_TRUE(is_shown("Closable"));
}

TEST_F(WidgetHelpersTest, ASectionTogglesOncePerClickAndFoldsThoseInsideIt) {
  load(R"(
objects:
  - prefab: prefabs/ui/canvas
    children:
      - name: Section
        CollapseHandler:
          collapseArea: Area
          collapseButton: Header
          collapsedSprite: ui/icons/down
          unCollapsedSprite: ui/icons/up
          collapsedColor: red
        children:
          - {prefab: prefabs/ui/icon_button, name: Header}
          - {name: Area, CollapseHandler: {collapseArea: Details}, children: [{name: Details}]}
)");
  EXPECT_FALSE(is_shown("Area"));
  // Switching the section off and on must not attach its click a second time: two toggles for one
  // tap would leave Area folded.
  object("Section").set_active(false);
  object("Section").set_active(true);
  tap("Header");
  component<CollapseHandler>("Area").OnClickCollapseButton();
  EXPECT_TRUE(is_shown("Details"));
  EXPECT_EQ(component<Image>("Header").color, kRed);
  EXPECT_EQ(component<Image>("Icon").sprite->name, "up");

  // Details is open here, so this single tap must fold two levels.
  tap("Header");
  EXPECT_FALSE(object("Details").active());
  EXPECT_FALSE(is_shown("Area"));
  EXPECT_EQ(component<Image>("Icon").sprite->name, "down");
}

TEST_F(WidgetHelpersTest, APictureIsFittedIntoItsFrame) {
  const auto wide = std::make_shared<Texture>(Bitmap(200, 100));
  // The margin of 0.1 leaves 90 of 100. A 2:1 picture in a square is bound by its width, 90 by 45;
  // in 400 by 100 by its height, 180 by 90. A quarter turn swaps the frame's sides, and no texture
  // gives no size.
  const struct {
    std::shared_ptr<Texture> texture;
    Vec2 frame;
    float degrees;
    Vec2 expected;
  } cases[] = {{wide, {100, 100}, 0, {90, 45}},
               {wide, {400, 100}, 0, {180, 90}},
               {wide, {100, 400}, -90, {180, 90}},
               {nullptr, {100, 100}, 0, {0, 0}}};
  for (const auto& [texture, frame, degrees, expected] : cases) {
    RawImage& image = Object::create("Picture").add<RawImage>();
    image.texture = texture;
    image.object().rect().set_size(frame);
    image.object().set_local_rotation(from_euler({0, 0, degrees}));
    const Vec2 size = Extensions::SizeToParent(image, 0.1f);
    EXPECT_NEAR(size.x, expected.x, 0.01);
    EXPECT_NEAR(size.y, expected.y, 0.01);
  }
}

}  // namespace
}  // namespace rilobix
