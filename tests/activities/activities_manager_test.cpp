/*
 * Plays short lessons through taps and checks what the learner meets: where a finished lesson
 * leads, when input returns after a wrong answer, and when a character is on stage. The tests
 * write the scenes, build settings and staging tables they need before they load a lesson.
 */
#include "core/learner/player.h"
#include "engine/audio/mixer.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

// The one option is correct, so "No" is the wrong answer, which the test of the missing clips
// relies on.
constexpr std::string_view kOneQuestion = R"(
objects:
  - prefab: prefabs/Bootstrap
  - prefab: prefabs/lesson/frame
    overrides:
      $tasks:
        children:
          - {prefab: prefabs/lesson/steps/true_or_false, name: P1, Vof: {options: [{isCorrect: true}]}}
)";

class LessonRun : public LessonJourney {
 protected:
  void begin(std::string_view yaml, const std::string& scene) {
    load(yaml, scene);
    manager().ResumeSession();
    frames(3);
  }
};

TEST_F(LessonRun, EndsTowardsTheNextLessonOfTheSameModuleOnly) {
  // "M7" is also the beginning of "M70", so comparing modules by prefix alone would fail the
  // second row. In the last row the follower is listed but has no scene file, so the menu is
  // expected along with a logged error.
  const struct {
    const char *lesson, *follower, *button, *arrival;
    bool follower_loads;
  } cases[] = {
      {"M7_L1", "M7_L2", "Next", "M7_L2", true},
      {"M7_L1", "M70_L1", "Next", "M7_MenuScene", true},
      {"M70_L1", "M7_L2", "Next", "M70_MenuScene", true},
      {"M7_L1", "M7_L2", "Previous", "M7_MenuScene", true},
      {"M7_L1", "M7_L3", "Next", "M7_MenuScene", false},
  };
  for (const char* menu : {"M7_MenuScene", "M70_MenuScene"})
    content.write(fmt::format("scenes/{}.yaml", menu), "objects: []");
  for (const auto& [lesson, follower, button, arrival, follower_loads] : cases) {
    content.write("BuildSettings.txt", fmt::format("{}\n{}\n", lesson, follower));
    if (follower_loads) content.write(fmt::format("scenes/{}.yaml", follower), "objects: []");
    restart();
    begin(kOneQuestion, lesson);
    tap(button);
    wait_for_scene(arrival, 1);
    EXPECT_EQ(Player::self()->currentLecon, arrival);
    EXPECT_EQ(logged.take_errors().empty(), follower_loads);
  }
}

TEST_F(LessonRun, InputComesBackWhateverClipsAreMissing) {
  // No entry at all, an entry without clips, and an entry whose clip is null. Only the first is
  // expected to sound "wrong"; in all three the button is blocked at once and back after 0.7
  // seconds.
  const std::vector<ClipsByLanguage> cases[] = {{}, {{}}, {{.TryAgainL1 = {nullptr}}}};
  for (const auto& dubs : cases) {
    begin(kOneQuestion, "M7_L1");
    manager().dubsByLanguage = dubs;
    mixer().forget_played();
    tap("No");
    EXPECT_FALSE(can_tap("No"));
    seconds(0.7);
    EXPECT_TRUE(can_tap("No"));
    EXPECT_EQ(times_heard("wrong"), dubs.empty() ? 1 : 0);
  }
}

TEST_F(LessonRun, TheCharactersOfTheStagingRowAppearInDialoguesOnly) {
  content.write("tables/staging.csv", "header\nM1,L1,park,parc,0,0,0,0,0,0,True,Quilmo-3,\n");
  open_lesson("M1_L1");
  tap("StartPage/Card/Start");
  EXPECT_FALSE(object("Set/Quilmo").active());
  tap("Next");
  EXPECT_TRUE(object("Set/Quilmo").active());
  tap("Next");
  EXPECT_FALSE(object("Set/Quilmo").active());
}

}  // namespace
}  // namespace rilobix
