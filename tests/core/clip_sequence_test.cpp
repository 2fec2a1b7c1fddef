/*
 * Plays clips one after another on a scene's source and checks, by stepping time, when each starts
 * and when the sequence ends.
 */
#include "core/helpers/clip_sequence.h"

#include "engine/base/clock.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using ClipSequenceTest = SceneTest;

TEST_F(ClipSequenceTest, EachClipGetsItsLengthAndTheDelayEvenDuringAPause) {
  load("objects: [{name: Voice, AudioSource: }]");
  const Ref source = component<AudioSource>("Voice");
  EXPECT_FALSE(detach(Extensions::PlayAudiosSequentially(source, {}, 0.5)));

  app_clock().time_scale = 0;
  // Scaled time stands still, yet "b" starts at 1.5 + 0.5 = 2 s and the end comes at 2 + 1 + 0.5 =
  // 3.5 s. The null clip adds neither length nor delay.
  const Running running = detach(
      Extensions::PlayAudiosSequentially(source, {silent_clip("a", 1.5), nullptr, silent_clip("b", 1)}, 0.5));
  seconds(1.95);
  EXPECT_THAT(mixer().played(), ElementsAre("a"));
  seconds(0.1);
  EXPECT_THAT(mixer().played(), ElementsAre("a", "b"));
  seconds(1.4);
  EXPECT_TRUE(running);
  seconds(0.1);
  EXPECT_FALSE(running);
}

}  // namespace
}  // namespace rilobix
