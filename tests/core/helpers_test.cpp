/*
 * Exercises the small helpers that scenes and lessons share: object searches, blinks, list rows,
 * delays, shakes, text cleaning and sequence splitting. Tests that need objects or time load a
 * short scene and step its clock, and the text ones call plain functions. Timed helpers run
 * detached, so their effects are gathered in a list or read from the scene after the clock has
 * moved.
 */
#include "core/helpers/blink.h"
#include "core/helpers/children.h"
#include "core/helpers/delays.h"
#include "core/helpers/find_object.h"
#include "core/helpers/motion.h"
#include "core/helpers/sequences.h"
#include "core/helpers/text_cleaning.h"
#include "core/lesson/lesson_driver.h"
#include "engine/base/base_state.h"
#include "engine/base/clock.h"
#include "engine/ui/graphics/image.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using namespace Extensions;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Helpers = SceneTest;

std::string path_of(const Ref<Object>& found) { return found ? found->path() : "none"; }

TEST_F(Helpers, SearchesGoDepthFirstByTheirOwnRules) {
  load(R"(
objects:
  - name: Root
    children:
      - {name: Panel, children: [{name: Button, active: false, children: [{name: Button}]}]}
      - {name: Button})");
  const Ref root = object("Root");
  // Both Button objects under Panel come before Root/Button in depth-first order, so each expected
  // path tells which rule was used. RecursiveFindChild takes inactive objects and a name with one
  // parent, but not a path of three names. The active search skips the inactive Button yet still
  // looks inside it. FindObjectInChilds may return the root itself, and getAParent starts above
  // the object it is given.
  const std::pair<Ref<Object>, const char*> cases[] = {
      {FindObj::RecursiveFindChild(root, "Button"), "Root/Panel/Button"},
      {FindObj::RecursiveFindChild(root, "Root/Button"), "Root/Button"},
      {FindObj::RecursiveFindChild(root, "Root/Panel/Button"), "none"},
      {FindObj::RecursiveFindChild(root, "panel/BUTTON", false), "Root/Panel/Button"},
      {FindObj::RecursiveFindActiveChild(root, "Button"), "Root/Panel/Button/Button"},
      {FindObj::RecursiveFindActiveChildContains(root, "Roo"), "Root/Panel"},
      {FindObj::FindObjectInChilds(root, "Root"), "Root"},
      {FindObj::FindChildByName(root, "BUTTON"), "Root/Button"},
      {FindObj::FindChildByNameV2(root, "ANE"), "Root/Panel"},
      {FindObj::RecursiveFindChild(nullptr, "Button"), "none"},
      {HierrachyManager::getAParent(object("Button/Button"), "Button"), "Root/Panel/Button"},
      {FindChildByCondition(root, {}, true), "none"}};
  for (const auto& [found, expected] : cases) EXPECT_EQ(path_of(found), expected);
  // Index 1 is Button only if the root is left out of the list and inactive children are kept in
  // it.
  EXPECT_EQ(path_of(GetAllChildren(root, true).at(1)), "Root/Panel/Button");
}

// The frames at which a blink switches, at 60 a second, and whether each switch shows.
TEST_F(Helpers, ABlinkSwitchesAtItsPatternsTimesAndEndsInItsEndState) {
  struct Case {
    BlinkPattern pattern;
    std::vector<std::pair<int, bool>> switches;
    int last_frame;
    bool ends_shown;
  };
  // Times become frames at 60 a second. In the second case the lead of 1.7 s gives frame 102, each
  // period of 0.2 s adds 12, and the hold of 6 s after the switch at 162 ends at 162 + 360 = 522.
  const Case cases[] = {
      {kQuarterSecondBlink,
       {{15, false}, {30, true}, {45, false}, {60, true}, {75, false}, {90, true}},
       165,
       true},
      {BlinkPattern{.lead = 1.7, .period = 0.2, .hold = 6},
       {{102, false}, {114, true}, {126, false}, {138, true}, {150, false}, {162, true}},
       522,
       true},
      {BlinkPattern{.switches = 2, .period = 0.5, .hold = 0.5, .starts_shown = true, .ends_shown = false},
       {{0, true}, {30, false}},
       60,
       false}};
  for (const auto& [pattern, switches, last_frame, ends_shown] : cases) {
    restart();
    std::vector<std::pair<int, bool>> seen;
    detach(blink(
        [&](bool shown) {
          seen.emplace_back(static_cast<int>(std::lround(app_clock().game_time() * 60)), shown);
        },
        pattern));
    seconds(10);
    ASSERT_FALSE(seen.empty());
    // After the hold the blink reports its end state once more, even when nothing changes, so that
    // call is checked apart from the switches.
    EXPECT_EQ(seen.back(), std::pair(last_frame, ends_shown));
    seen.pop_back();
    EXPECT_EQ(seen, switches);
  }

  restart();
  load("objects: [{name: Button, Image: }]");
  const Running cut = detach(LessonDriver::blink_button(object("Button")));
  // Stops the blink while the image is off, so that only the stop can account for its being on
  // again.
  seconds(0.3);
  EXPECT_FALSE(component<Image>("Button").enabled());
  cut.stop();
  EXPECT_TRUE(component<Image>("Button").enabled()) << "a button's blink that is cut short leaves it on";
}

TEST_F(Helpers, ListsGrowAndShrinkAroundTheirTemplate) {
  load("objects: [{name: List, DeleteChilds: , children: [{name: Row, active: false}]}]");
  Object& list = object("List");
  EXPECT_TRUE(fill_from_template(list, 5).back()->active());
  DestroyChildren(
      list, [](Object& row) { return row.sibling_index() == 2; }, true);
  // Five rows less one make 4, as the template is itself the first row. That is why clearing the
  // list leaves one child, and filling it with none hides that child.
  EXPECT_EQ(list.child_count(), 4);
  list.send_message("DeleteAllChild");
  EXPECT_EQ(list.child_count(), 1);
  EXPECT_THAT(fill_from_template(list, 0), IsEmpty());
  EXPECT_FALSE(list.child(0).active());
}

TEST_F(Helpers, DelaysGoOnDuringAPauseWhileShakesStandStillAndEndAtHome) {
  load("objects: [{name: Tile, position: [4, 2, 0]}]");
  std::vector<std::string> done;
  // A delay this short runs within the call, before any frame passes.
  Invoke([&] { done.push_back("at once"); }, 0.0005);
  EXPECT_THAT(done, ElementsAre("at once"));
  Invoke([&] { done.push_back("delayed"); }, 3);
  // The action runs before its condition is first asked, so even a condition that is false from
  // the start gives one run, then the callback.
  detach(InvokeRepeatingWhileConditionAsync([&] { done.push_back("once"); }, 1, [] { return false; },
                                            [&] { done.push_back("callback"); }));
  ShakeIt(object("Tile"), 1, 10);
  seconds(0.25);
  // Starts while the first shake has the tile off its place; home must still be (4, 2, 0), not
  // wherever the tile was at that moment.
  ShakeIt(object("Tile"), 1, 10, [&] { done.push_back("shaken"); });
  app_clock().time_scale = 0;
  seconds(3);
  EXPECT_THAT(done, ElementsAre("at once", "once", "callback", "delayed"));
  app_clock().time_scale = 1;
  seconds(1.1);
  EXPECT_EQ(done.back(), "shaken");
  EXPECT_EQ(object("Tile").position(), Vec3(4, 2, 0));
}

TEST(TextCleaning, KeepsTheFrenchSetAndTakesExceptionsLiterally) {
  EXPECT_EQ(RemoveSpecialCharacters("Où est-il ?\tNoël, Ë"), "Où est-il Nol Ë");
  // "]" and "\" have a meaning of their own in a regex character class, but as exceptions they are
  // plain characters.
  EXPECT_EQ(RemoveSpecialCharacters("(a)[b]^/?\\", {"?", "]", "\\"}), "ab]?\\");
  EXPECT_EQ(RemovePunctuation("l'été, [déjà] !"), "lété [déjà] ");
  EXPECT_EQ(GetCleanText("<b>un</b> <\ndeux>"), "un <\ndeux>");
  EXPECT_EQ(GetDigitsOnlyAsInt("M50"), 50);
  // Text without digits, or a number too large for an int, throws instead of giving some default.
  EXPECT_ANY_THROW(GetDigitsOnlyAsInt("M"));
  EXPECT_ANY_THROW(GetDigitsOnlyAsInt("M99999999999"));
}

TEST(TextCleaning, PositionsCountCharacters) {
  // The earliest match wins, not the first candidate listed: "li" is at 3 and "ère" at 5. Counted
  // in bytes "li" would be at 4, since "é" takes two in UTF-8.
  EXPECT_EQ(IndexOfAny("écolière", {"ère", "li"}), 3);
  EXPECT_EQ(IndexOfAny("bonjour", {"xyz"}), -1);
  // Matches do not overlap: the search goes on after the one at 0, finds the next at 2, and the
  // fifth letter is left over.
  EXPECT_THAT(AllIndexesOf("ééééé", "éé"), ElementsAre(0, 2));
  // Results follow the order of the candidates, then the position in the text, and the empty
  // candidate matches nothing.
  EXPECT_THAT(AllMatchesOfAny("le chat et le chien", {"chien", "", "le"}),
              ElementsAre(Pair(14, "chien"), Pair(0, "le"), Pair(11, "le")));
}

TEST(Sequences, SplitStartsAGroupAtEachSeparator) {
  const Installed<BaseState> base;
  const auto is_zero = [](int number) { return number == 0; };
  // The flag tells whether a separator stays at the head of the group it opens. A leading
  // separator still closes an empty first group, as the next case shows.
  EXPECT_THAT(Split<int>({1, 0, 2, 3}, is_zero, true), ElementsAre(ElementsAre(1), ElementsAre(0, 2, 3)));
  EXPECT_THAT(Split<int>({0, 2}, is_zero, false), ElementsAre(IsEmpty(), ElementsAre(2)));
  EXPECT_THAT(Shuffle<int>({1, 2, 3, 4}), testing::UnorderedElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace rilobix
