#include "desktop/sound_card.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/microphone.h"
#include "engine/audio/mixer.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

class SoundCardTest : public SceneTest {
 protected:
  ~SoundCardTest() override { unsetenv("SDL_AUDIODRIVER"); }
  static void use_driver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

  // A device works at its own pace, on its own thread.
  static bool soon(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 2000 && !condition(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }
};

TEST_F(SoundCardTest, TheDevicePlaysAndCapturesWithoutAnyFrame) {
  use_driver("dummy");
  const SoundCard card;
  MicrophoneRecording recording(microphones().names().at(0), 60, 16000);
  const Mixer::VoiceId voice = mixer().play(silent_clip("short", 0.03), {});
  EXPECT_TRUE(soon([&] { return !mixer().is_playing(voice); }));
  EXPECT_TRUE(soon([&] { return !recording.captured().samples.empty(); }));
}

// A system with one microphone lends it to one recording at a time; the next hears silence, and the log
// says why rather than that there is no microphone.
TEST_F(SoundCardTest, ASecondRecordingWhileTheFirstHoldsTheMicrophoneIsSilentAndSaysWhy) {
  use_driver("dummy");
  const SoundCard card;
  for (int time = 0; time < 2; ++time) {
    const MicrophoneRecording first("", 60, 16000);
    const MicrophoneRecording second("", 60, 16000);
  }
  EXPECT_EQ(logged.count("The microphone is held by another recording, so this one is silent"), 1);
  EXPECT_EQ(logged.count("No microphone"), 0);
}

TEST_F(SoundCardTest, WithoutADeviceSoundStillTakesItsTime) {
  use_driver("none-such");
  const SoundCard card;
  MicrophoneRecording recording("", 60, 16000);
  const Mixer::VoiceId voice = mixer().play(silent_clip("short", 0.5), {});
  seconds(1);
  EXPECT_FALSE(mixer().is_playing(voice));
  EXPECT_NEAR(recording.captured().format().seconds(), 1, 0.001);
  EXPECT_EQ(logged.count("No sound"), 1);
}

}  // namespace
}  // namespace rilobix
