/*
 * Checks the two halves of a spoken exercise: judging a reply against the accepted wordings, and
 * recording a voice to a file that can be played back. The recordings come from a simulated
 * microphone, so levels and lengths are known beforehand. The last test covers where a learner's
 * recording is kept.
 */
#include "core/learner/player.h"
#include "core/speech/spoken_answer.h"
#include "core/speech/voice_capture.h"
#include "engine/audio/audio_state.h"
#include "engine/base/error.h"
#include "engine/base/settings.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

TEST(SpokenAnswer, OnlyCasePunctuationAndOuterBlanksAreForgiven) {
  // Semicolons part the wordings. A reply with nothing left after trimming is refused, even where
  // a wording such as "?" is reduced to nothing too.
  const struct {
    const char* reply;
    const char* wordings;
    bool accepted;
  } cases[] = {
      {"Bonjour !", "bonjour;salut", true},
      {"merci~ SALUT", "bonjour;salut", true},
      {"j’ai faim", "\"J'ai faim.\"", true},
      {"I am here", "yes;I am here", true},
      {"ÇA VA", "Ça va ?", true},
      {"cafe", "café", false},
      {"bonjour Bix", "bonjour", false},
      {"", "bonjour;;?", false},
      {"!", "...", false},
  };
  for (const auto& each : cases)
    EXPECT_EQ(is_accepted(each.reply, each.wordings), each.accepted) << each.reply;
}

using VoiceCaptureTest = SceneTest;

TEST_F(VoiceCaptureTest, SavesWhatWasRecordedAndPlaysItBack) {
  AudioSource& source = Object::create("Recorder").add<AudioSource>();
  const std::filesystem::path file = folders().data() / "new" / "take";
  VoiceCapture capture;
  ASSERT_TRUE(capture.start({}));
  EXPECT_FALSE(capture.start({}));
  EXPECT_EQ(capture.level(), 0);
  seconds(0.5);
  EXPECT_LT(capture.level(), -60);
  audio_state().simulated_microphones.say(tone(440, 2));
  seconds(1);
  EXPECT_NEAR(capture.level(), -12, 0.2);

  ASSERT_TRUE(capture.stop_and_save(file, source));
  EXPECT_FALSE(capture.stop_and_save(file, source));
  EXPECT_TRUE(capture.has_saved());
  // Without a clip in the source, whatever plays next must come from the file.
  source.set_clip(nullptr);
  play_recording(source, file.string() + ".wav");
  EXPECT_TRUE(source.is_playing());
  // 0.5 s of silence and 1 s of the tone.
  EXPECT_NEAR(source.clip()->length(), 1.5, 0.05);

  play_recording(source, "missing.wav");
  EXPECT_THAT(logged.take_errors(), testing::HasSubstr("missing.wav"));
}

TEST_F(VoiceCaptureTest, RecordingsStayInTheLearnersFolder) {
  Player learner;
  learner.playerName = "learner1";
  learner.fileName = "_2024-05-01_10-30-01";
  EXPECT_EQ(learner_recording(learner, "M1_L2_3"),
            folders().data() / "learner1/learner1__2024-05-01_10-30-01_M1_L2_3");
  // Pasted into the pattern above, this gives learner1/learner1_/../../elsewhere_M1_L2_3, which
  // climbs out of learner1.
  learner.fileName = "/../../elsewhere";
  EXPECT_THROW(learner_recording(learner, "M1_L2_3"), Error);
}

}  // namespace
}  // namespace rilobix
