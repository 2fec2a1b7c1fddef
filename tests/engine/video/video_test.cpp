/*
 * Plays short videos and checks picture, sound, looping and the handling of broken files. Most
 * tests write their own clip into the content folder, with the ffmpeg command, and then load a
 * scene with one player for it. The picture is judged by a single pixel and the sound by the
 * mixer's spectrum, after time has been moved on by frames.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/scene/assets.h"
#include "engine/video/video_player.h"
#include "support/scene_fixture.h"
#include "support/screen.h"

namespace rilobix {
namespace {

using testing::HasSubstr;

class Video : public SceneTest {
 protected:
  // A second of red and a second of blue, 70 by 38 pixels, over a tone.
  std::filesystem::path make_clip(const std::string& name) {
    const auto file = content.path() / name;
    const std::string command = fmt::format(
        "ffmpeg -v error -filter_complex "
        "'color=red:70x38:d=1[a];color=blue:70x38:d=1[b];[a][b]concat;sine=d=2' '{}'",
        file.string());
    // Fails the test here if ffmpeg cannot be run, since what follows needs the clip.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file;
  }

  VideoPlayer& player_with(std::string_view fields) {
    load(fmt::format("objects: [{{name: Screen, VideoPlayer: {{{}}}}}]", fields));
    return component<VideoPlayer>("Screen");
  }

  // Reads the whole mix, so it tells the video's sound only while nothing else plays.
  static bool heard() { return std::ranges::max(mixer().spectrum()) > 0.01f; }
  // The last pixel of a 70 by 38 picture, which fits the clips of make_clip() alone. A picture
  // shifted or cut short by a row or column would show there.
  static Pixel corner(const VideoPlayer& player) { return player.texture()->bitmap().at(69, 37); }

  // Lossy compression does not give back the exact colour, hence the looser match.
  const testing::Matcher<Pixel> red = looks_like({255, 0, 0, 255}, 8);
  const testing::Matcher<Pixel> blue = looks_like({0, 0, 255, 255}, 8);
};

TEST_F(Video, PlaysPausesEndsAndStartsAgainWithItsSound) {
  for (const std::string name : {"flags.mp4", "flags.webm"}) {
    SCOPED_TRACE(name);
    make_clip(name);
    VideoPlayer& player = player_with("clip: " + name);
    player.prepare();
    const auto texture = player.texture();
    ASSERT_TRUE(player.is_prepared());
    EXPECT_EQ(texture->size(), Vec2(70, 38));

    // Halting the game clock must not halt a video.
    app_clock().time_scale = 0;
    player.play();
    seconds(0.9);
    EXPECT_THAT(corner(player), red);
    EXPECT_TRUE(heard());
    player.pause();
    seconds(1);
    EXPECT_THAT(corner(player), red);
    EXPECT_FALSE(heard());

    player.play();
    // 0.9 seconds were played before the pause, so this reaches 1.1, just inside the blue second.
    // The second of pause must not count.
    seconds(0.2);
    EXPECT_THAT(corner(player), blue);
    seconds(1);
    EXPECT_FALSE(player.is_playing());
    EXPECT_THAT(corner(player), blue);

    // After the end play() starts over, and the first picture is there before a frame has run. The
    // texture stays the same object, so whoever shows it need not fetch it again.
    player.play();
    EXPECT_THAT(corner(player), red);
    EXPECT_EQ(player.texture(), texture);
    player.object().destroy();
    seconds(0.2);
    EXPECT_FALSE(heard());
  }
}

TEST_F(Video, TheSampleLoops) {
  VideoPlayer& player = player_with("clip: videos/balloon, play_on_enable: true, loop: true");
  app->frame(1);
  save_screenshot(player.texture()->bitmap(), "sample_video");
  // Seven seconds have passed in all, so a time below 2 shows that the clip has gone back to its
  // start.
  for (int i = 0; i < 6; ++i) app->frame(1);
  EXPECT_TRUE(player.is_playing());
  EXPECT_LT(player.time(), 2);
}

TEST_F(Video, WhatIsNoVideoIsLoggedOnceAndNeverPlays) {
  const std::string good = files::read(make_clip("good.mp4"));
  content.write("empty.mp4", "");
  content.write("cut.mp4", good.substr(0, good.size() / 2));
  // This is a text that ffmpeg's libraries can read as a playlist. It names a clip that exists and
  // plays, and must be refused all the same.
  content.write("playlist.mp4", "ffconcat version 1.0\nfile good.mp4\n");
  for (const std::string name : {"empty.mp4", "cut.mp4", "playlist.mp4"}) {
    VideoPlayer& player = player_with("play_on_enable: true, clip: " + name);
    // A second attempt, after the one on enable, must not log the same error again.
    player.play();
    frames(5);
    EXPECT_FALSE(player.is_playing());
    EXPECT_THAT(logged.take_errors(), HasSubstr(name));
    EXPECT_EQ(logged.count(name), 1);
  }
}

TEST_F(Video, DamageInTheMiddleEndsEvenALoop) {
  std::string bytes = files::read(assets().load<VideoClip>("videos/balloon")->file);
  // Puts in as many bytes as it takes out, so that the later parts of the file stay where its
  // index expects them.
  content.write("damaged.mp4", bytes.replace(bytes.size() / 2, 20000, 20000, '\xFF'));
  VideoPlayer& player = player_with("clip: damaged, play_on_enable: true, loop: true");
  // Gives the loop fifteen seconds to reach the damage. It must end there and not start over,
  // which would log the error once a round.
  for (int i = 0; i < 15; ++i) app->frame(1);
  EXPECT_FALSE(player.is_playing());
  EXPECT_THAT(logged.take_errors(), HasSubstr("damaged.mp4"));
  EXPECT_EQ(logged.count("damaged.mp4"), 1);
}

}  // namespace
}  // namespace rilobix
