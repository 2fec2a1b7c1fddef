/*
 * Drives the user interface with taps, drags and keys, and checks which object receives them and
 * in what order. Plain hit tests ask what lies at the middle of the window. For gestures, probes
 * on a board write what they get into one shared string, so the order across objects can be
 * compared as text. The remaining tests use prefabs of real controls and look at logged lines,
 * reported values or shown text.
 */
#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/painting.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "support/journey.h"

namespace rilobix {
namespace {

// Writes the gestures that it gets into `story`, and follows the finger.
class GestureProbe : public Component, public ClickListener, public DragListener, public DropListener {
 public:
  void on_click(PointerEvent&) override { note("click"); }
  void on_begin_drag(PointerEvent& event) override {
    note("begin");
    // From here on the other object is the one being dragged; this probe gets neither the moves
    // nor the end.
    if (hand_over_to) event.dragged = hand_over_to;
  }
  void on_drag(PointerEvent& event) override {
    object().set_position(object().position() + Vec3(event.delta, 0));
    // The dragged object lies under the finger, and would otherwise be hit itself in place of the
    // zone below it.
    object().get<Graphic>()->catches_pointer = false;
    object().touch();
  }
  void on_end_drag(PointerEvent&) override { note("end"); }
  void on_drop(PointerEvent& event) override {
    note("drop of " + event.dragged->name());
    // Read before the object may be destroyed in the next step.
    dropped_at = event.dragged->rect().world_bounds().center();
    if (destroys_dropped) event.dragged->destroy_now();
  }

  std::shared_ptr<std::string> story;
  Ref<Object> hand_over_to;
  Vec2 dropped_at;
  bool destroys_dropped = false;

 private:
  void note(const std::string& gesture) const { *story += fmt::format("{} {}; ", name(), gesture); }
};

class PointerTest : public Journey {
 protected:
  void load_canvas(std::string_view children) {
    // The children follow the colon directly, so a caller begins either with a space and a bracket
    // or with a new line.
    load(fmt::format("objects:\n- prefab: prefabs/ui/canvas\n  children:{}", children));
  }
  void load_board() {
    load_canvas(R"(
  - {name: Row, rect: {anchor: bottom_left}, HorizontalLayout: , children: [{name: Tile, Image: }]}
  - {name: Zone, rect: {size: 100}, Image: }
)");
    for (const char* name : {"Tile", "Zone"}) object(name).add<GestureProbe>().story = story;
  }
  static std::string name_at_middle() {
    const Ref<Object> hit = object_at({640, 360});
    return hit ? hit->name() : "";
  }

  std::shared_ptr<std::string> story = std::make_shared<std::string>();
};

TEST_F(PointerTest, TheTopmostGraphicThatCatchesThePointerIsHit) {
  // Top comes after Bottom and so covers it, unless the case prevents that. The turned strip, 400
  // by 10, reaches the middle only if the hit test respects its rotation. Big is large enough to
  // reach the middle, but the mask cuts it off there; with a sorted canvas of its own it escapes
  // the mask.
  const std::pair<const char*, const char*> cases[] = {
      {"Image: ", "Top"},
      {"Label: ", "Bottom"},
      {"Image: {enabled: false}", "Bottom"},
      {"Image: , scale: 0", "Bottom"},
      {"Image: , CanvasGroup: {catches_pointer: false}", "Bottom"},
      {"Image: , Canvas: , RayCaster: {enabled: false}", "Bottom"},
      {"Image: , Canvas: {sort_order: -1}", "Bottom"},
      {"Image: , rect: {size: [400, 10], position: [0, 100]}, rotation: [0, 0, 90]", "Top"},
      {"rect: {position: 200}, Mask: , children: [{name: Big, rect: {size: 900}, Image: }]", "Bottom"},
      {"rect: {position: 200}, Mask: , children: [{name: Big, rect: {size: 900}, Image: , Canvas: "
       "{sort_order: 1}}]",
       "Big"},
  };
  for (const auto& [top, expected] : cases) {
    load_canvas(fmt::format(" [{{name: Bottom, Image: }}, {{name: Top, {} }}]", top));
    EXPECT_EQ(name_at_middle(), expected) << top;
  }
  component<RayCaster>("Canvas").set_enabled(false);
  EXPECT_EQ(name_at_middle(), "");
}

TEST_F(PointerTest, AShakyPressClicksAndADragDropsBeforeItEnds) {
  load_board();
  // A movement this short still counts as a click and begins no drag.
  drag_by("Tile", {5, 5});
  drag("Tile", "Zone");
  EXPECT_EQ(*story, "Tile click; Tile begin; Zone drop of Tile; Tile end; ");
  EXPECT_NEAR(component<GestureProbe>("Zone").dropped_at.x, 640, 0.01) << "the layout must not pull it back";
  // Once the drag is over, the row takes its tile back to the first cell.
  EXPECT_EQ(middle_of("Tile"), Vec2(50, 50));
}

// The tile starts with its middle at 50 and ends at 80, although the finger went down on the zone:
// the moves go to the object handed over. The drop destroys that object, so no end of the drag is
// written.
TEST_F(PointerTest, ADragCanBeHandedOverAndItsObjectDestroyedByTheDrop) {
  load_board();
  GestureProbe& zone = component<GestureProbe>("Zone");
  zone.hand_over_to = object("Tile");
  zone.destroys_dropped = true;
  drag_by("Zone", {30, 0});
  EXPECT_EQ(*story, "Zone begin; Zone drop of Tile; ");
  EXPECT_NEAR(zone.dropped_at.x, 80, 0.01);
}

TEST_F(PointerTest, AButtonNeedsPressAndReleaseOnItselfAndAnInteractableGroup) {
  load_canvas(R"(
  - name: Group
    CanvasGroup:
    children:
    - prefab: prefabs/ui/text_button
      LogLine: {text: clicked}
      Button: {clicked: {call: LogLine.write}}
)");
  // Released outside, the press does not click, but it does select the button, which is what lets
  // the Enter key click it next.
  drag_by("Button", {400, 0});
  EXPECT_EQ(logged.count("clicked"), 0);
  EXPECT_EQ(ui_events().selected(), &object("Button"));
  press(Key::kEnter);
  // The finger moves but stays on the button, so this is the second click after the one by key.
  drag_by("Button", {30, 0});
  EXPECT_EQ(logged.count("clicked"), 2);

  component<CanvasGroup>("Group").interactable = false;
  tap_at(middle_of("Button"));
  EXPECT_EQ(logged.count("clicked"), 2);
}

// The tile lies in a row that scrolls sideways, inside a view that scrolls up and down; the
// padding of 900 gives both room to move. A drag that goes mostly sideways moves the row alone,
// and its 10 upwards are dropped. None of the drags may click the tile.
TEST_F(PointerTest, ADragGoesPastButtonsAndTriggersToTheViewThatScrollsThatWay) {
  load_canvas(R"(
  - prefab: prefabs/ui/scroll_view
    overrides:
      $content:
        VerticalLayout: {padding: [0, 0, 0, 900], widths: expand}
        children:
        - prefab: prefabs/ui/scroll_row
          overrides:
            $content:
              HorizontalLayout: {padding: [0, 0, 900, 0]}
              children:
              - prefab: prefabs/ui/tile
                LogLine: {text: clicked}
                EventTrigger: {clicked: {call: LogLine.write}}
)");
  const Vec2 home = middle_of("Tile");
  drag_by("Tile", {-40, 10});
  EXPECT_LT(middle_of("Tile").x, home.x - 39);
  EXPECT_EQ(middle_of("Tile").y, home.y);
  drag_by("Tile", {0, 30});
  EXPECT_GT(middle_of("Tile").y, home.y + 29);
  EXPECT_EQ(logged.count("clicked"), 0);
  tap("Tile");
  EXPECT_EQ(logged.count("clicked"), 1);
}

TEST_F(PointerTest, ASliderKeepsToItsRangeAndReportsOnlyChanges) {
  load_canvas(" [{prefab: prefabs/ui/slider, Slider: {value: 3, whole_numbers: true, max: 4}}]");
  Slider& slider = component<Slider>("Slider");
  std::vector<float> reported;
  slider.changed.add([&](float value) { reported.push_back(value); });
  // The tap leaves the value at 3 and so reports nothing. The drag then passes 2 and 1 on its way
  // to 0, and the new range lifts 0 to 2.
  tap("Handle");
  drag_by("Handle", {-400, 0});
  slider.set_range(2, 2);
  EXPECT_THAT(reported, testing::ElementsAre(2, 1, 0, 2));
}

TEST_F(PointerTest, ADropdownOpensUpwardsAtTheBottomOfTheWindow) {
  // The dropdown sits at the lower edge, so its last option can be tapped only if the list opens
  // upwards.
  load_canvas(
      " [{prefab: prefabs/ui/dropdown, rect: {anchor: bottom}, Dropdown: {options: [un, deux, trois]}}]");
  tap("Dropdown");
  tap("trois");
  EXPECT_EQ(text_of("Caption"), "trois");
}

}  // namespace
}  // namespace rilobix
