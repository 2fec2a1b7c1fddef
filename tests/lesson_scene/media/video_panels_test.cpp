/*
 * Runs a video panel in a small scene and checks its picture, sound and icons for two components,
 * PlayVideoMP4 and VideoScript. load_panel puts the component under test beside a VideoPlayer, an
 * AudioSource and a RawImage on one object, and the tests then drive it by message, by enabling or
 * through the player.
 */
#include "lesson_scene/media/video_panels.h"

#include <fmt/core.h>

#include "engine/ui/graphics/raw_image.h"
#include "engine/video/video_player.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using namespace testing;

class VideoPanelTest : public SceneTest {
 protected:
  void load_panel(std::string_view video, std::string_view component) {
    // The component's text fills the first placeholder and the video the second, the reverse of
    // the parameters. Doubled braces come out as single ones, as the YAML needs.
    load(fmt::format(R"(
objects:
  - name: Panel
    {}
    VideoPlayer: {{clip: {}}}
    AudioSource:
    RawImage:
    children: [{{name: PlayIcon}}, {{name: PauseIcon}}]
)",
                     component, video));
  }
  static VideoPlayer& player() { return component<VideoPlayer>("Panel"); }
  static AudioSource& source() { return component<AudioSource>("Panel"); }
  static void expect_icon_of_playing(bool playing) {
    EXPECT_EQ(object("PauseIcon").active(), playing);
    EXPECT_EQ(object("PlayIcon").active(), !playing);
  }
};

TEST_F(VideoPanelTest, ThePanelPlaysOnRequestWithTheSoundOfTheSameName) {
  write_wav(content.path() / "balloon", tone(440, 1));
  load_panel("videos/balloon", "PlayVideoMP4: {Play: PlayIcon, Pause: PauseIcon, image: .}");
  expect_icon_of_playing(false);

  object("Panel").send_message("PlayVideoStreamingAssets");
  frames();
  expect_icon_of_playing(true);
  EXPECT_TRUE(source().is_playing());
  EXPECT_THAT(component<RawImage>("Panel").texture, AllOf(NotNull(), Eq(player().texture())));

  // A player that is no longer playing is taken for a finished video, so a pause brings back the
  // play icon and the log line.
  player().pause();
  frames();
  expect_icon_of_playing(false);
  EXPECT_TRUE(logged.contains("Done Playing Video"));
  object("Panel").set_active(false);
  EXPECT_FALSE(source().clip());
}

// No sound named balloon is written here, so the picture has to start alone.
TEST_F(VideoPanelTest, ThePanelStartsWhenEnabledEvenWithoutASound) {
  load_panel("videos/balloon", "PlayVideoMP4: {playOnAwake: true, image: .}");
  EXPECT_TRUE(player().is_playing());
  EXPECT_FALSE(source().is_playing());
}

TEST_F(VideoPanelTest, ADamagedVideoIsLoggedOnceAndLeavesThePlayIcon) {
  content.write("damaged.mp4", "no video");
  load_panel("damaged", "PlayVideoMP4: {Play: PlayIcon, Pause: PauseIcon, image: ., playOnAwake: true}");
  seconds(1);
  expect_icon_of_playing(false);
  EXPECT_THAT(logged.take_errors(), HasSubstr("damaged.mp4"));
  EXPECT_FALSE(logged.contains("Preparing Video"));
}

TEST_F(VideoPanelTest, TheMinimalScriptStartsPictureAndSound) {
  load_panel("videos/balloon", "VideoScript: {rawImg: ., vidPlayer: ., audioSrc: .}");
  source().set_clip(silent_clip("commentary", 1));
  object("Panel").send_message("PlayVid");
  EXPECT_TRUE(player().is_playing() && source().is_playing());
  EXPECT_TRUE(component<RawImage>("Panel").texture);
}

}  // namespace
}  // namespace rilobix
