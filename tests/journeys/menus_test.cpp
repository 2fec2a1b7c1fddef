/*
 * Checks the menus of modules and lessons: the gold on their stars, the pop-up of a chosen module,
 * the way back to the profiles and the message for a lesson that fails to open. The fixture writes
 * a profile with chosen scores before the app starts, and gold_of reads the stars back from the
 * images on the screen. Tests that need more modules than the menu has clone its tiles while the
 * list is switched off.
 */
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/ui/graphics/image.h"
#include "support/course_journey.h"
#include "support/scored_module.h"

namespace rilobix {
namespace {

using testing::ElementsAreArray;
using testing::FloatNear;
using testing::Pointwise;

class Menus : public CourseJourney {
 protected:
  // Right answers out of all answers, to the one question of a lesson.
  using Answers = std::pair<int, int>;

  // A learner with these modules.
  void launch_with_modules(const std::vector<std::pair<std::string, std::vector<Answers>>>& modules,
                           const std::string& language = "en-GB") {
    // store_learner gives back the record, and the modules are added to that copy, so it has to be
    // saved again before the app starts and reads it.
    UserData learner = store_learner("Zoé", "Modules_Menu", language);
    for (const auto& [id, lessons] : modules) learner.modules.push_back(scored_module(id, lessons));
    SaveSystem::SaveUserData(learner);
    start();
    launch_learner("Zoé");
  }
  // One module, M1, with a lesson for each count of right answers out of four.
  void launch_with_scores(const std::vector<int>& right_answers, const std::string& language = "en-GB") {
    std::vector<Answers> lessons;
    // With {4, 3, 1} the module gets three lessons, with 4, 3 and 1 right answers out of 4.
    for (const int right : right_answers) lessons.emplace_back(right, 4);
    launch_with_modules({{"M1", lessons}}, language);
  }

  // How much gold each star of a button shows.
  static std::vector<float> gold_of(const std::string& button) {
    // One number for each star, in the order of the children. A star starts at 0 and takes the
    // largest fill among its enabled star_full images, so a star without such an image counts as
    // empty.
    std::vector<float> gold;
    for (const Ref<Object>& star : object(button + "/Stars").children()) {
      float& amount = gold.emplace_back();
      for (const Ref<Image>& image : star->all_in_children<Image>()) {
        if (image->enabled() && image->sprite->name == "star_full")
          amount = std::max(amount, image->fill_amount);
      }
    }
    return gold;
  }
  static auto are(std::vector<float> fills) { return Pointwise(FloatNear(1e-4f), fills); }
};

TEST_F(Menus, ShowTheStarsOfModulesAndLessons) {
  launch_with_scores({2});
  // 2 right out of 4 is a score of 0.5, which makes one and a half of three stars.
  EXPECT_THAT(gold_of("M1 Salutations 1"), are({1, 0.5f, 0}));
  tap("M1 Salutations 1");
  EXPECT_EQ(text_of("Popup"), "Salutations 1");
  EXPECT_THAT(text_of("Played"), testing::StartsWith("(1/"));
  EXPECT_NEAR(middle_of("Pointer/Up").x, middle_of("M1 Salutations 1").x, 1);
  screenshot("modules_menu");
  // A second tap on the chosen tile closes its pop-up again.
  tap("M1 Salutations 1");
  EXPECT_FALSE(is_shown("Popup"));

  open_module("M1");
  seconds(0.2);
  EXPECT_EQ(saved("Zoé").currentLecon, "M1_MenuScene");
  EXPECT_THAT(gold_of("L1"), are({1, 0.5f, 0}));
  EXPECT_THAT(gold_of("L2"), are({0, 0, 0}));
  EXPECT_EQ(component<Image>("L2/Score").color.a, 0);
  EXPECT_EQ(component<Image>("L3/Score").color.a, 1);
  EXPECT_TRUE(can_tap("L3"));
  screenshot("module_menu");
}

// Whole stars are compared exactly: one filled a rounding short of full is not a whole star.
TEST_F(Menus, AModuleHasAWholeStarFromEachLimitAndNotJustUnderIt) {
  const auto about = [](float fill) { return FloatNear(fill, 1e-4f); };
  const struct {
    const char* module;
    std::vector<Answers> lessons;
    // A plain number here is an exact match, which the whole and the empty stars need; about() is
    // for the partly filled ones.
    std::vector<testing::Matcher<float>> gold;
  } kCases[] = {
      {"M1", {{4, 4}}, {1, 1, 1}},
      {"M2", {{99, 100}}, {1, 1, about(0.97f)}},
      {"M3", {{33, 50}}, {1, 1, 0}},
      {"M4", {{2, 3}}, {1, 1, 0}},
      // 0.66 and 0.33 as means, which floats work out a rounding below the limit.
      {"M5", {{1, 1}, {8, 25}}, {1, 1, 0}},
      {"M6", {{1, 2}, {4, 25}}, {1, 0, 0}},
      {"M7", {{13, 20}}, {1, about(0.95f), 0}},
      {"M8", {{33, 100}}, {1, 0, 0}},
      {"M9", {{8, 25}}, {about(0.96f), 0, 0}},
  };
  std::vector<std::pair<std::string, std::vector<Answers>>> modules;
  for (const auto& row : kCases) modules.emplace_back(row.module, row.lessons);
  launch_with_modules(modules);
  // The clones differ in name alone, and the name tells a tile its module. The list is off
  // meanwhile, so the tiles come on with their final names.
  Object& list = object("Shelf/Modules");
  list.set_active(false);
  for (const auto& row : kCases) list.child(1).clone(list).set_name(fmt::format("{} Module", row.module));
  list.set_active(true);
  frames();

  // The fills follow three times the mean score: 13 of 20 is 0.65, thus 1.95 stars, one whole and
  // 0.95 of the next. The limits 0.33 and 0.66 already give a whole star, although three times
  // those is just 0.99 and 1.98.
  for (const auto& [module, lessons, gold] : kCases)
    EXPECT_THAT(gold_of(fmt::format("{} Module", module)), ElementsAreArray(gold)) << module;
}

TEST_F(Menus, ThePopUpFollowsTheChosenModuleAndOpensOnlyThatOne) {
  // The cloned tile needs a menu scene to open, and an empty one is enough.
  content.write("scenes/M7_MenuScene.yaml", "objects: []");
  launch_with_scores({});
  Object& list = object("Shelf/Modules");
  list.set_active(false);
  list.child(0).clone(list).set_name("M7 Les couleurs");
  while (list.child_count() < 4) list.child(0).clone(list);
  list.set_active(true);
  frames();

  Object& last = object("M7 Les couleurs");
  // The pointer has to follow to a far tile and back again, while the bubble stays in its place.
  // M7 comes last, so that Open has to forget the tiles chosen before it.
  for (Object* tile : {&list.child(0), &list.child(3), &list.child(0), &last}) {
    tap(*tile);
    EXPECT_NEAR(middle_of("Pointer/Up").x, tile->rect().world_bounds().center().x, 1);
    EXPECT_NEAR(middle_of("Bubble").x, 640, 1);
    if (tile->sibling_index() == 3) screenshot("modules_menu_full");
  }
  EXPECT_NE(list.child(0).get<Image>()->sprite, last.get<Image>()->sprite);
  // Counted before the tap, so that a rise of exactly 1 shows that the earlier choices did not
  // each start a load of their own.
  const int loads = logged.count("Loading2");
  tap("Open");
  wait_for_scene("M7_MenuScene");
  EXPECT_EQ(logged.count("Loading2"), loads + 1);
}

TEST_F(Menus, LeadBackToTheProfilesWithoutMovingTheResumePoint) {
  launch_with_scores({4, 3, 1}, "ar-AL");
  resize_window(1024, 768);
  tap("M1 Salutations 1");
  screenshot("modules_menu_arabic_1024");
  tap("Open");
  EXPECT_TRUE(is_shown("loading"));
  wait_for_scene("M1_MenuScene");
  seconds(0.2);
  EXPECT_THAT(gold_of("L1"), are({1, 1, 1}));
  resize_window(1920, 1080);
  screenshot("module_menu_1920");

  tap("Menu");
  wait_for_scene("Modules_Menu");
  tap("Back");
  wait_for_scene("Opening Scene");
  // The module's menu had become the resume point and the return to Modules_Menu replaced it. The
  // profiles page must leave that value alone, or the learner would not come back to the modules.
  EXPECT_EQ(saved("Zoé").currentLecon, "Modules_Menu");
}

TEST_F(Menus, ALessonThatCannotBeOpenedIsSaid) {
  content.write("scenes/M1_L2.yaml", "objects: [{name: Broken, NoSuchComponent: }]");
  launch_with_scores({4});
  tap("M1 Salutations 1");
  tap("Open");
  wait_for_scene("M1_MenuScene");
  tap("L2");
  wait_for_text("This lesson cannot be opened. Choose another one.");
  wait_for_scene("Modules_Menu");
  // The message is looked for again here because it has to outlast the change of scene, or the
  // learner would be sent back without a reason.
  EXPECT_TRUE(shows_text("This lesson cannot be opened. Choose another one."));
  screenshot("lesson_cannot_be_opened");
  EXPECT_THAT(logged.take_errors(), testing::HasSubstr("NoSuchComponent"));
}

}  // namespace
}  // namespace rilobix
