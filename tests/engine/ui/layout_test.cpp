/*
 * Checks the layout rules from the bare arithmetic of one line up to whole canvases. The scene
 * tests read world bounds, in which y grows upwards, and run a frame after a change so that the
 * layout can follow. The exception is rebuild_layout(), which must work at once.
 */
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/grid_layout.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

// The gap is 10 and the alignment 0.5. With 100 of room, 90 remain for the items; their minimums
// take 60, and the other 30 is half of what the preferences ask, so they get 60 and 30. With 110,
// 80 are spare after the preferences and are split 1 to 3. Without weights the spare 100 stays
// outside: half of it goes before the first item.
TEST(LayoutRules, SharesALineByMinimumThenPreferenceThenWeight) {
  const struct {
    const char* name;
    std::vector<Demand> items;
    float room;
    std::vector<Stretch> expected;
  } cases[] = {
      {"too little room", {{40, 80}, {40, 40}}, 50, {{0, 40}, {50, 40}}},
      {"halfway to preferred", {{40, 80}, {20, 40}}, 100, {{0, 60}, {70, 30}}},
      {"spare room by weight", {{0, 10, 1}, {0, 10, 3}}, 110, {{0, 30}, {40, 70}}},
      {"spare room around", {{0, 20}, {0, 20}}, 150, {{50, 20}, {80, 20}}},
      {"nothing", {}, 100, {}},
  };
  for (const auto& [name, items, room, expected] : cases) {
    EXPECT_EQ(share_line(items, {0, room}, 10, 0.5f), expected) << name;
  }
}

class LayoutTest : public SceneTest {
 protected:
  static Rect bounds(std::string_view path) { return object(path).rect().world_bounds(); }
};

// Asks for nothing itself and counts how often a layout inquires, which shows whether a layout was
// worked out again.
class CountingSource : public Component, public LayoutSource {
 public:
  Demand demand(int) override {
    ++asked;
    return {};
  }
  int asked = 0;
};

TEST_F(LayoutTest, TheCanvasAlwaysHoldsItsReferenceSize) {
  load("objects: [{name: Canvas, Canvas: , children: [{name: Nested, rect: {size: 50}, Canvas: }]}]");
  // A window 640 wide has half a pixel per unit, hence 1280 by 960 units; one 1440 high has two,
  // hence 1600 by 720. The canvas thus extends along the side that has room left over.
  for (const auto& [window, units] :
       {std::pair<Vec2, Vec2>{{640, 480}, {1280, 960}}, {{3200, 1440}, {1600, 720}}}) {
    renderer().set_screen_size(window);
    frames();
    EXPECT_EQ(object("Canvas").rect().size(), units);
    EXPECT_EQ(bounds("Canvas"), (Rect{{0, 0}, window}));
    EXPECT_EQ(bounds("Nested").width(), 50 * component<Canvas>("Nested").scale_factor());
  }
}

TEST_F(LayoutTest, AColumnGrowsWithItsWrappedTextAndIsOtherwiseLeftAlone) {
  load(R"(
objects:
  - name: Canvas
    Canvas:
    children:
      - {name: Elsewhere, Label: }
      - name: Column
        rect: {anchor: top_left, size: 220}
        VerticalLayout: {padding: 10, spacing: 5, widths: expand, heights: preferred}
        SizeFitter: {height: true}
        children:
          - {name: Text, Label: {text: un}}
          - {name: Hidden, active: false, LayoutElement: {min: 500}}
          - {name: Ignored, LayoutElement: {min: 500, ignored: true}}
          - {name: Footer, LayoutElement: {preferred: [-1, 40]}}
)");
  const float line = bounds("Text").height();
  EXPECT_FLOAT_EQ(bounds("Text").width(), 200);
  // The 65 is two paddings of 10, one gap of 5 and the footer's 40. The inactive and the ignored
  // child add neither height nor a gap.
  EXPECT_NEAR(bounds("Column").height(), line + 65, 0.01);

  const CountingSource& source = object("Footer").add<CountingSource>();
  component<Label>("Text").set_text("un texte bien trop long pour une seule ligne");
  frames();
  EXPECT_GT(bounds("Text").height(), 1.9f * line);
  EXPECT_NEAR(bounds("Footer").max.y, bounds("Text").min.y - 5, 0.01);
  EXPECT_NEAR(bounds("Column").min.y, bounds("Footer").min.y - 10, 0.01);

  // Taken once the column has settled. A new text in a label outside the column must not make the
  // column ask its children again.
  const int asked = source.asked;
  component<Label>("Elsewhere").set_text("deux");
  frames(3);
  EXPECT_EQ(source.asked, asked);
}

TEST_F(LayoutTest, AGridWrapsCentresItsLastRowAndCanBeRebuiltAtOnce) {
  load(R"(
objects:
  - name: Canvas
    Canvas:
    children:
      - name: Grid
        rect: {anchor: bottom_left, size: [250, 300]}
        GridLayout: {cell_size: [100, 50], spacing: 10, align: top}
        children: [{name: A}, {name: B}, {name: C}]
      - {name: Follower, rect: {anchor: bottom_left}, PositionConstraint: {source: ../Grid/B, follow_y: false}}
)");
  // Two cells and a gap take 210 of the 250, so A starts at 20. C is alone in its row and is
  // centred by itself, at (250 - 100) / 2 = 75.
  EXPECT_EQ(bounds("A"), (Rect{{20, 250}, {120, 300}}));
  EXPECT_EQ(bounds("B").min, Vec2(130, 250));
  EXPECT_EQ(bounds("C").min, Vec2(75, 190));
  // The follower takes the middle of B, 130 + 50, for its x and keeps its own y.
  EXPECT_EQ(bounds("Follower").min, Vec2(180, 0));

  component<GridLayout>("Grid").columns = 1;
  rebuild_layout(object("Grid"));
  // No frame has run since the change. In a single column C is third: 300 - 3 * 50 - 2 * 10 = 130.
  EXPECT_EQ(bounds("C").min, Vec2(75, 130));
}

}  // namespace
}  // namespace rilobix
