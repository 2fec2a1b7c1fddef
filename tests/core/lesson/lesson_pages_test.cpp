/*
 * Checks three parts of a lesson's screens: the row of lesson marks on the start page, the step
 * from volume to decibels to sound picture, and the help button that comes and goes with the
 * steps.
 */
#include "core/lesson/help_button.h"
#include "core/lesson/pause_menu.h"
#include "core/lesson/start_page.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

using LessonPages = LessonJourney;

TEST_F(LessonPages, TheStartPageMarksTheLessonByItsNumber) {
  // Module 3 has lessons 1, 2 and 10 here; M30, M13 and the menu scene must not add marks. By
  // number, L2 is second and gives "oxo"; sorted as text it would come third.
  content.write("BuildSettings.txt", "M3_L10\nM3_L2\nM30_L1\nM13_L4\nM3_MenuScene\nM3_L1\n");
  restart();
  load("objects: [{prefab: prefabs/Bootstrap}, {prefab: prefabs/lesson/start_page}]", "M3_L2");
  component<StartPageHandler>("StartPage").Populate();

  std::string dots;
  for (const auto& dot : object("Lessons").children())
    dots += !dot->active() ? "" : dot->child(0).active() ? "o" : "x";
  EXPECT_EQ(dots, "oxo");
}

TEST(Volume, MapsToDecibelsAndToAPicture) {
  const struct {
    float volume, decibels;
    int level;
  } cases[] = {{1, 0, 3}, {0.5f, -6.02f, 2}, {0.2f, -13.98f, 1}, {0.0005f, -66.02f, 0}, {0, -80, 0}};
  // Decibels are 20 * log10(volume), so 0.5 gives -6.02; silence, which has no logarithm, becomes
  // -80.
  for (const auto& [volume, decibels, level] : cases) {
    EXPECT_NEAR(decibels_of(volume), decibels, 0.01);
    EXPECT_EQ(sound_level(decibels), level);
  }
  EXPECT_EQ(sound_level(-60), 0);
  EXPECT_EQ(sound_level(-10), 2);
  EXPECT_EQ(sound_level(-3.5f), 3);
}

TEST_F(LessonPages, TheHelpButtonFollowsTheSteps) {
  start_at("M1_L1", "P1");
  Object& button = Object::create("Help");
  const Ref<Image> picture = button.add<Image>();
  HelpButtonScript& help = button.add<HelpButtonScript>();
  help.helpButton = button;
  // Step 1 is in both lists, and CheckListes then answers "QCM".
  help.indexQcms = help.indexRepet = {1};
  frames(2);
  EXPECT_FALSE(picture->enabled());
  tap("Next");
  EXPECT_TRUE(picture->enabled());
  EXPECT_EQ(help.CheckListes(1), "QCM");
}

}  // namespace
}  // namespace rilobix
