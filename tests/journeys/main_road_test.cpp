/*
 * Plays a learner's way through the app by taps: registration, a first lesson, a lesson with a
 * mistake and a quit in the middle, the resumed lesson, the star menus and then a second learner.
 * at_step and answer wait for a step before they tap, so the test keeps to the app's own pace. The
 * first learner's profile is read at the end, when the second one has already played.
 */
#include "core/save/save_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/clock.h"
#include "engine/scene/lifecycle.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

// From the first start of the app to the stars in the menus, by taps alone.
class MainRoad : public LessonJourney {
 protected:
  void start_lesson() { tap("StartPage/Card/Start"); }

  void at_step(std::string_view step, std::string_view button) {
    wait_for_step(step);
    tap(button);
  }

  void answer(std::string_view step, std::initializer_list<std::string_view> choices) {
    wait_for_step(step);
    for (const std::string_view choice : choices) tap_text(choice);
    tap("Validate");
    wait_for_feedback();
  }

  void leave_by_the_pause_menu(std::string_view to) {
    tap("PauseButton");
    tap("Home");
    wait_for_scene(to);
    seconds(0.2);
    // Checked in the new scene, because the clock belongs to the app: a scale left over from the
    // pause would slow or stop whatever comes next.
    EXPECT_EQ(app_clock().time_scale, 1);
  }

  void quit_and_start_again() {
    // An orderly quit, waited for, so that what the app does on its way out is finished before
    // restart() begins the next run.
    lifecycle().request_quit();
    wait_until("the end", [] { return lifecycle().has_quit(); });
    restart();
    start();
  }
};

TEST_F(MainRoad, LeadsFromRegistrationThroughALessonToItsStars) {
  start();
  register_learner("ليلى", "ar-TU");
  start_lesson();
  at_step("P1", "Next");
  EXPECT_GT(times_heard("welcome1_bonjour_ar"), 0);
  at_step("P2", "Yes");
  answer("P3", {"Bix"});
  at_step("P4", "Next");
  wait_for_scene("Modules_Menu");

  go_to_lesson("M1_L1");
  seconds(1);
  screenshot("road_start_page");
  start_lesson();
  at_step("P1", "Next");
  at_step("P2", "Next");
  // The first lesson may have played praise too, so the checks compare with this count: no more
  // after the wrong answer, one more after the right one.
  const int praised = times_heard("_praise");
  answer("P3", {"un chien"});
  // Either retry clip will do, but the sum must be 1, so the two may not both play.
  EXPECT_EQ(times_heard("_retry1_ar") + times_heard("_retry2_ar"), 1);
  EXPECT_EQ(times_heard("_praise"), praised);
  answer("P3", {"un chat"});
  EXPECT_EQ(times_heard("_praise"), praised + 1);
  wait_for_step("P4");
  tap("PauseButton");
  drag_by("Volume/Handle Area/Handle", {-200, 0});
  EXPECT_LT(mixer().master_volume(), -3);
  screenshot("road_pause");

  quit_and_start_again();
  EXPECT_EQ(saved("ليلى").currentLecon, "M1_L1");
  launch_learner("ليلى");
  start_lesson();
  // The quit came at P4 with the pause menu open, and the lesson resumes at that step, not at P1.
  EXPECT_TRUE(is_at("P4"));
  answer("P4", {"Bonjour !"});
  answer("P5", {"un chat", "un chien"});
  at_step("P6", "Yes");
  at_step("P7", "No");
  wait_for_step("P8");
  screenshot("road_result");
  tap("Next");
  at_step("P9", "VeryHappy");
  wait_for_scene("M1_L2");
  start_lesson();
  leave_by_the_pause_menu("M1_MenuScene");
  screenshot("road_lesson_stars");
  tap("Menu");
  wait_for_scene("Modules_Menu");
  screenshot("road_module_stars");

  tap("Back");
  wait_for_scene("Opening Scene");
  register_learner("Tom");
  start_lesson();
  leave_by_the_pause_menu("Modules_Menu");

  const UserData first = saved("ليلى");
  EXPECT_EQ(first.languageApp, "ar-TU");
  EXPECT_EQ(first.currentLecon, "Modules_Menu");
  EXPECT_EQ(first.currentTimeline, 0);
  EXPECT_FLOAT_EQ(first.find_lesson("M1", "L1")->score_as_counted(), 0.9f);
  EXPECT_FLOAT_EQ(first.find_lesson("M50", "L1")->score_as_counted(), 1);
  // Tom left his lesson by the pause menu, and the first learner's modules must not show up in his
  // profile.
  EXPECT_FALSE(saved("Tom").find_module("M1"));
  EXPECT_THAT(SaveSystem::stored_names(), testing::UnorderedElementsAre("ليلى", "Tom"));
}

}  // namespace
}  // namespace rilobix
