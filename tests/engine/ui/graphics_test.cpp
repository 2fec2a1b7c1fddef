/*
 * Checks how pictures are fitted and painted. The fitting rule is tested as a plain function,
 * while the painting is tested by loading a scene, capturing the screen and comparing single
 * pixels. The scene spreads its cases over a row of cells 100 pixels wide, so a probe's x tells
 * which case it belongs to.
 */
#include "engine/render/renderer.h"
#include "engine/ui/graphics/picture_geometry.h"
#include "support/scene_fixture.h"
#include "support/screen.h"

namespace rilobix {
namespace {

// At half size the picture is 100 by 50, which leaves 25 above and below. To cover the frame it
// keeps its full size, and the middle half of its width shows.
TEST(PictureGeometry, ContainsOrCropsAWidePicture) {
  const Rect frame{{0, 0}, {100, 100}};
  EXPECT_EQ(fit_picture({200, 100}, frame, Fit::contain).rect, (Rect{{0, 25}, {100, 75}}));
  EXPECT_EQ(fit_picture({200, 100}, frame, Fit::cover).uv, (Rect{{0.25, 0}, {0.75, 1}}));
}

using GraphicsTest = SceneTest;

TEST_F(GraphicsTest, FillsTintsFadesMasksAndOrderShowOnTheScreen) {
  load(R"(
objects:
  - name: Over
    Canvas: {sort_order: 1}
    children: [{name: A, rect: {anchor: top_left, position: [400, 0], size: 100}, Image: {color: "#0000ff"}}]
  - name: Canvas
    Canvas:
    children:
      - {name: Black, rect: {anchor: fill}, Image: {color: "#000000"}}
      - name: Row
        rect: {anchor: fill}
        HorizontalLayout:
        children:
          - {name: Straight, Image: {fill_from: bottom, fill_amount: 0.5}}
          - {name: Sweep, Image: {fill_from: clockwise, fill_amount: 0.25}}
          - name: Group
            CanvasGroup: {alpha: 0.5, interactable: false}
            children: [{name: Button, Image: , Button: {colors: {disabled: "#ff0000"}}}]
          - {name: Mask, Mask: {shape: ui/circle}, children: [{name: Big, rect: {size: 300}, Image: }]}
          - {name: Under, Image: }
)");
  const Pixel black{0, 0, 0, 255};
  const Pixel white{255, 255, 255, 255};
  // Here y counts downwards. The quarter sweep fills the cell's upper right. Red at half alpha
  // over black gives 128. The masked child is 300 wide but must stay within the circle, and the
  // blue square of the higher canvas hides the cell named Under.
  const struct {
    int x, y;
    Pixel expected;
  } probes[] = {{50, 25, black},
                {50, 75, white},
                {175, 25, white},
                {175, 75, black},
                {125, 25, black},
                {350, 50, white},
                {305, 5, black},
                {350, 120, black},
                {250, 50, {128, 0, 0, 255}},
                {450, 50, {0, 0, 255, 255}}};
  const Bitmap picture = renderer().capture();
  for (const auto& [x, y, expected] : probes)
    EXPECT_THAT(picture.at(x, y), looks_like(expected)) << x << ", " << y;
}

}  // namespace
}  // namespace rilobix
