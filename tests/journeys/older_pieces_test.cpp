#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "support/course_journey.h"

namespace rilobix {
namespace {

using OlderPieces = CourseJourney;

TEST_F(OlderPieces, ModuleButtonsShowProgressAndOpenTheirMenus) {
  UserData learner = store_learner("Zoé");
  for (const auto& [id, score] : {std::pair("M1", 0.0f), {"M2", 0.5f}}) {
    learner.modules.push_back(std::make_shared<Module>(id));
    learner.modules.back()->score = score;
  }
  SaveSystem::SaveUserData(learner);
  start();
  launch_learner("Zoé");
  scenes().load("Navigation");
  wait_for_scene("Navigation");
  screenshot("navigation");

  // A button's place counts from one, so the first button follows the second record.
  for (const auto& [button, sprite] : {std::pair("Module (1)", "star_full"), {"Module (2)", "star_empty"}})
    EXPECT_EQ(component<Image>(button).sprite->name, sprite) << button;
  tap("Module (2)");
  wait_for_scene("M2_MenuScene");
  EXPECT_EQ(saved("Zoé").currentLecon, "M2_MenuScene");
}

TEST_F(OlderPieces, TitlePageButtonsPlayRestartAndQuit) {
  start("Navigation");
  EXPECT_EQ(lifecycle().target_frame_rate, 30);
  const float turn = to_euler(object("Spinner").local_rotation()).z;
  seconds(0.5);
  EXPECT_NEAR(to_euler(object("Spinner").local_rotation()).z - turn, 45, 3) << "degrees a second";

  component<Label>("Title").set_text("Changed");
  tap("Restart");
  wait_until("the page is new", [] { return text_of("Title") == "Navigation"; });

  tap("Play");
  wait_for_scene(scenes().name_at(0));
  EXPECT_TRUE(object("General").active()) << "it outlives its scene";

  for (const char* button : {"Quit", "Close"}) {
    start("Navigation");
    tap(button);
    frames(2);
    EXPECT_TRUE(lifecycle().has_quit()) << button;
  }
}

}  // namespace
}  // namespace rilobix
