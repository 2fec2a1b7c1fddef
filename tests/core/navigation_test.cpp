/*
 * Checks how the learner gets from scene to scene: which destination a button stands for, what the
 * module list shows of stars and lesson counts, and how the loading overlay carries out a load.
 * The first tests call plain functions with tables of cases. The Navigation tests run real scenes,
 * where a click or a call to the overlay starts a load that completes over the following frames.
 */
#include "core/learner/player.h"
#include "core/menus/module_list.h"
#include "core/navigation/load_scene.h"
#include "core/navigation/loading_overlay.h"
#include "engine/ui/controls/button.h"
#include "support/journey.h"

namespace rilobix {
namespace {

TEST(Destination, FollowsFromTheButtonAndItsScene) {
  // The button's name decides first in some rows and the authored target, the last text, in
  // others. "L2" in M1_L1 means M1_L2, and a bare "_MenuScene" does not change that, but the full
  // name "Stats" wins over it. MenuButton in a numbered module ignores "Any" and goes to that
  // module's menu, except in M50, which leads back to its own scene.
  const std::pair<ButtonPlace, Destination> kCases[] = {
      {{"M1_L1", "Panel", "Menu", ""}, {"Modules_Menu"}},
      {{"M3_MenuScene", "M3_L2", "Play", ""}, {"M3_L2"}},
      {{"M1_L1", "Panel", "L2", ""}, {"M1_L2"}},
      {{"M1_MenuScene", "List", "L10", "_MenuScene"}, {"M1_L10"}},
      {{"M2_L4", "Panel", "MenuButton", "Any"}, {"M2_MenuScene", true}},
      {{"M00_Alphbet", "Panel", "MenuButton", "Any"}, {"M00_MenuScene", true}},
      {{"M50_L1", "Panel", "MenuButton", "Any"}, {"M50_L1", true}},
      {{"Stats", "Panel", "MenuButton", "Any"}, {"Any"}},
      {{"M50_L1", "Panel", "Back", "M2_MenuScene"}, {"Modules_Menu", true}},
      {{"M1_L1", "Panel", "L2", "Stats"}, {"Stats"}},
      {{"Modules_Menu", "Popup", "Open", "M2_MenuScene"}, {"M2_MenuScene"}},
      {{"Stats", "Panel", "Back", ""}, {""}},
  };
  for (const auto& [place, expected] : kCases)
    EXPECT_EQ(destination_of(place), expected) << place.button << " in " << place.scene;
}

TEST(ModuleList, FillsStarsFromTheScore) {
  // A star takes its share of score * 3, held between 0 and 1: 0.5 makes 1.5, so one full star and
  // a half. 0.66 makes 1.98, yet the second star must be full, so a plain product would fail here.
  const std::pair<float, std::array<float, 3>> kCases[] = {{0, {0, 0, 0}},       {0.2f, {0.6f, 0, 0}},
                                                           {0.5f, {1, 0.5f, 0}}, {0.66f, {1, 1, 0}},
                                                           {1, {1, 1, 1}},       {1.4f, {1, 1, 1}}};
  for (const auto& [score, fills] : kCases) {
    for (int star = 0; star < 3; ++star)
      EXPECT_NEAR(module_star_fill(score, star, 3), fills[star], 1e-5) << score;
  }
}

TEST(ModuleList, CountsTheLessonsOfOneModuleOnly) {
  // M10_L1 begins like M1 but is not its lesson, so M1 has two. The stored name " m1" still
  // matches in spite of its space and small letter. M1's authored 9 gives way to the count of
  // scenes, while M99 keeps its 9.
  const std::string kScenes[] = {"M1_MenuScene", "M1_L1", "M1_L2", "M10_L1", "M99_L1"};
  Profile learner;
  learner.modules.emplace_back(std::make_shared<Module>(" m1"))
      ->lessons.push_back(std::make_shared<Lesson>());
  EXPECT_EQ(lessons_played_text("M1 Bonjour (9)", &learner, kScenes), "(1/2)");
  EXPECT_EQ(lessons_played_text("M99 Chiffres (9)", &learner, kScenes), "(0/9)");
  EXPECT_EQ(lessons_played_text("M1 Bonjour", nullptr, kScenes), "(0/2)");
}

class Navigation : public Journey {
 protected:
  Navigation() {
    // Empty scenes are enough for a load to arrive at.
    for (const char* name : {"M2_MenuScene", "M12_MenuScene"})
      content.write(fmt::format("scenes/{}.yaml", name), "objects: []");
  }
  static LoadingScreenBarSystem& overlay() { return *LoadingScreenBarSystem::self(); }
};

TEST_F(Navigation, TheWayOutOfALessonResetsTheStepOnlyWhenItIsTaken) {
  // Home starts inactive so that the step can be set to 3 before the button wakes; waking alone
  // must not reset it.
  load("objects: [{prefab: prefabs/Bootstrap}, {name: Home, active: false, Button: , loadscene: }]", "M2_L4");
  Player::self()->currentTimeline = 3;
  object("Home").set_active(true);
  frames();
  EXPECT_EQ(Player::self()->currentTimeline, 3);

  // The second click falls while the first load is under way and must not start another.
  component<Button>("Home").click();
  component<Button>("Home").click();
  wait_for_scene("M2_MenuScene");
  EXPECT_EQ(logged.count("Loading2 parent"), 1);
  EXPECT_EQ(Player::self()->currentTimeline, 0);
  EXPECT_EQ(Player::self()->currentLecon, "M2_MenuScene");
}

TEST_F(Navigation, AModuleButtonIsWiredFromItsName) {
  // The child has no Button of its own: SceneMenuManager adds one and takes the 12 from the name.
  load(R"yaml(
objects:
  - prefab: prefabs/Bootstrap
  - {name: List, SceneMenuManager: {buttonsContainer: .}, children: [{name: "Module (12)"}]}
)yaml");
  component<Button>("Module (12)").click();
  wait_for_scene("M12_MenuScene");
}

TEST_F(Navigation, TheLatestLoadWinsAndTheOverlayAlwaysGoes) {
  load("objects: [{prefab: prefabs/Bootstrap}]");
  std::string called;
  overlay().loadingScreen2("M2_MenuScene", [&] { called += "first"; });
  frames();
  EXPECT_EQ(text_of("Percentage"), "%90");
  // This load replaces one still in progress, so the first callback must never run.
  overlay().loadingScreen2("M12_MenuScene", [&] { called += "second"; });
  frames(4);
  EXPECT_EQ(scenes().active().name, "M12_MenuScene");
  EXPECT_EQ(called, "second");
  EXPECT_FALSE(scenes().is_loading());

  overlay().loadingScreen2("M2_MenuScene");
  // Hiding the overlay does not cancel the load behind it.
  overlay().Hide();
  wait_for_scene("M2_MenuScene", 1);

  content.write("scenes/Modules_Menu.yaml", "objects: [{name: Broken, NoSuchThing: }]");
  // This call leads to Modules_Menu, which now fails to load; the overlay has to go all the same.
  overlay().loadingScreen(999);
  frames(4);
  EXPECT_THAT(logged.take_errors(), testing::HasSubstr("NoSuchThing"));
  EXPECT_FALSE(is_shown("loading"));
}

}  // namespace
}  // namespace rilobix
