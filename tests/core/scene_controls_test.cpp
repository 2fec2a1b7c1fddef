/*
 * Writes a title scene and a follower into a content folder, starts the title and drives it
 * through taps, judging the components by what they change. One test goes through the frame rate,
 * the turning wheel, the options, a restart and the move to the next scene in a single run, so
 * each step builds on the state before it. The other only quits.
 */
#include "engine/audio/mixer.h"
#include "engine/scene/lifecycle.h"
#include "support/journey.h"

namespace rilobix {
namespace {

// The components that only older title pages carry.
class TitlePage : public Journey {
 protected:
  TitlePage() {
    content.write("BuildSettings.txt", "Title\nFollower\n");
    content.write("scenes/Follower.yaml", "objects: []");
    content.write("scenes/Title.yaml", R"(
objects:
  - prefab: prefabs/Bootstrap
  - {name: Leftovers, LoadingAndDownloadHandler: , ProjectCleaner: , DictationScript: , test: , UnlockMenu: }
  - {name: Wheel, RotateBar: , RenderingManager: {targetFrameRate: 25}}
  - name: Canvas
    Canvas:
    RayCaster:
    children:
      - {name: Word, Label: , ChangeWithLanguage: {prenom: .}}
      - {prefab: prefabs/ui/icon_button, name: Again, rect: {position: [-300, 0]}, Restart: }
      - {prefab: prefabs/ui/icon_button, name: Leave, rect: {position: [-150, 0]}, Quit: }
      - prefab: prefabs/ui/icon_button
        name: Play
        rect: {position: [150, 0]}
        MainMenuScript:
        Button: {clicked: {call: MainMenuScript.PlayGame}}
      - prefab: prefabs/ui/icon_button
        name: Options
        rect: {position: [300, 0]}
        OptionMenuScript:
        LessonMenuScript:
        Button:
          clicked:
            - {call: OptionMenuScript.SetVolume, with: 0.1}
            - {call: LessonMenuScript.ChoiceLesson}
            - {target: ../Word, call: ChangeWithLanguage.Change, with: en-US}
)");
    restart();
    start("Title");
  }
};

TEST_F(TitlePage, SetsItsOptionsStartsAgainAndGoesOn) {
  EXPECT_EQ(lifecycle().target_frame_rate, 25);
  seconds(2);
  // Two seconds at 3 degrees each make 6; the 0.3 allows for about a tenth of a second of frame
  // timing.
  EXPECT_NEAR(to_euler(object("Wheel").local_rotation()).z, 6, 0.3);

  tap("Options");
  // A volume of 0.1 is 20 * log10(0.1) = -20 decibels.
  EXPECT_NEAR(mixer().master_volume(), -20, 0.01);
  EXPECT_EQ(text_of("Word"), "Given name");
  EXPECT_TRUE(logged.contains("Options"));

  tap("Again");
  frames(2);
  // The restarted scene has lost the language chosen under Options, so the label is empty again.
  EXPECT_EQ(text_of("Word"), "");
  tap("Play");
  wait_for_scene("Follower", 1);
}

TEST_F(TitlePage, Quits) {
  tap("Leave");
  wait_until("the end", [] { return lifecycle().has_quit(); });
}

}  // namespace
}  // namespace rilobix
