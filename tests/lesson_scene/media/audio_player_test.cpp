/*
 * Times the two sequence players of AudioPlayer and checks which clips the mixer heard. Each test
 * hands a sequence to seconds_taken, which runs it frame by frame and cuts all sound at frame 60.
 * Game time stands still, so the waits must run on real time.
 */
#include "lesson_scene/media/audio_player.h"

#include "engine/base/clock.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using namespace testing;

class AudioPlayerTest : public SceneTest {
 protected:
  AudioPlayerTest() {
    load("objects: [{name: Voice, AudioSource: }]");
    app_clock().time_scale = 0;
  }
  static AudioSource& source() { return component<AudioSource>("Voice"); }

  // Stops all audio after one second.
  double seconds_taken(Task sequence) {
    const double start = app_clock().real_time();
    const Running running = detach(std::move(sequence));
    // The cap of 999 frames ends the loop for a sequence that never finishes.
    for (int frame = 1; running && frame < 1000; ++frame) {
      frames();
      if (frame == 60) AudioPlayer::StopAllAudio();
    }
    return app_clock().real_time() - start;
  }

  const std::shared_ptr<AudioClip> first = silent_clip("first", 2.5), second = silent_clip("second", 1);
};

TEST_F(AudioPlayerTest, TheRoutineGoesOnWhenAClipIsStoppedOrMissing) {
  // The first clip is cut at 1 s and keeps its 0.5 s pause, and the missing one costs a pause
  // alone: 3.5 s in all.
  EXPECT_NEAR(seconds_taken(AudioPlayer::playSequentially(source(), {first, nullptr, second})),
              (1 + 0.5) + 0.5 + (1 + 0.5), 0.08);
  EXPECT_THAT(mixer().played(), ElementsAre("first", "second"));
  EXPECT_NEAR(seconds_taken(AudioPlayer::playSequentially(source(), {})), 0.1, 0.02);
}

TEST_F(AudioPlayerTest, TheTaskGivesAStoppedClipItsFullLength) {
  // The cut does not shorten the wait, so the second clip starts at 3.1 s and the total is 4.6 s.
  EXPECT_NEAR(seconds_taken(AudioPlayer::playSequentiallyAsync(source(), {first, second})),
              0.1 + (2.5 + 0.5) + (1 + 0.5), 0.06);
  EXPECT_THAT(mixer().played(), ElementsAre("first", "second"));
}

TEST_F(AudioPlayerTest, TheTaskFailsAtAMissingClipOrSource) {
  seconds_taken(AudioPlayer::playSequentiallyAsync(source(), {second, nullptr, first}));
  EXPECT_THAT(mixer().played(), ElementsAre("second"));
  EXPECT_THAT(logged.take_errors(), HasSubstr("a clip is missing"));
  seconds_taken(AudioPlayer::playSequentiallyAsync(nullptr, {first}));
  EXPECT_THAT(logged.take_errors(), HasSubstr("AudioSource"));
}

}  // namespace
}  // namespace rilobix
