/*
 * Plays, records and stores sounds, and checks what the mixer reports, what a sound card would
 * receive and what lands on disk. Without an output, clips end as test time passes; with one, the
 * test itself calls render, and the samples it takes move the sound on. The recording tests feed
 * simulated microphones and compare sample counts with elapsed time. The file tests put odd things
 * at a path and check that reading refuses them and writing replaces them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_state.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/scene/assets.h"
#include "engine/scene/lifecycle.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using namespace testing;

class AudioTest : public SceneTest {
 protected:
  AudioTest() { load("objects: [{name: Voice, AudioSource: }]"); }
  static AudioSource& source() { return component<AudioSource>("Voice"); }
};

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTimeAndStaysOnTheSource) {
  // Game time stands still for the whole test, so the clip can end after its second only if the
  // mixer counts real time.
  app_clock().time_scale = 0;
  source().play(silent_clip("hello", 1));
  seconds(0.95);
  EXPECT_TRUE(source().is_playing());
  seconds(0.1);
  EXPECT_FALSE(source().is_playing());
  EXPECT_EQ(source().clip()->name, "hello");
  EXPECT_THAT(mixer().played(), ElementsAre("hello"));
}

TEST_F(AudioTest, PauseHoldsThePlaceAndALoopNeverEnds) {
  source().play(silent_clip("hello", 1));
  seconds(0.5);
  source().pause();
  seconds(2);
  EXPECT_FALSE(source().is_playing());
  source().resume();
  // Half a second was heard before the pause, so 0.4 s leaves 0.1 s to play and the next 0.2 s
  // passes the end. The two paused seconds count for nothing.
  seconds(0.4);
  EXPECT_TRUE(source().is_playing());
  seconds(0.2);
  EXPECT_FALSE(source().is_playing());

  source().loop = true;
  // Without an argument, play starts the clip that stayed on the source.
  source().play();
  seconds(3);
  EXPECT_TRUE(source().is_playing());
}

TEST_F(AudioTest, AnotherClipOrAnInactiveObjectSilencesTheSource) {
  source().play(silent_clip("first", 5));
  // The id is taken now because the source has another voice after the next play.
  const Mixer::VoiceId first = source().voice();
  source().play(silent_clip("second", 5));
  EXPECT_FALSE(mixer().is_playing(first));
  object("Voice").set_active(false);
  EXPECT_FALSE(source().is_playing());
  // A play on an inactive object starts nothing, which is why the list below holds two names and
  // not three.
  source().play();
  EXPECT_THAT(mixer().played(), ElementsAre("first", "second"));
}

TEST_F(AudioTest, TheSpectrumShowsWhatIsHeard) {
  EXPECT_THAT(mixer().spectrum(), Each(0.0f));
  constexpr int kBand = 10;
  // A band is kRate / 512 Hz wide, so this frequency falls on the middle of band kBand and hardly
  // spills into the others.
  source().play(AudioClip::from_sound("tone", tone(kBand * Mixer::kRate / 512.0, 1)));
  frames(5);
  const struct {
    float decibels, magnitude;
  } cases[] = {{0, 0.25f}, {-20, 0.025f}, {-80, 0}, {std::log10(0.0f), 0}};
  for (const auto& [decibels, magnitude] : cases) {
    mixer().set_master_volume(decibels);
    const Mixer::Spectrum spectrum = mixer().spectrum();
    EXPECT_NEAR(spectrum[kBand], magnitude, magnitude / 50) << decibels;
    EXPECT_LE(spectrum[2 * kBand], magnitude / 100) << decibels;
  }
}

TEST_F(AudioTest, ASoundCardGetsResampledStereoAndDecidesTheEnd) {
  mixer().set_has_output(true);
  source().set_volume(0.5f);
  source().play(AudioClip::from_sound("tone", tone(440, 0.1)));
  // Ten times the clip's length passes, but no samples have been rendered, so the clip has not
  // moved.
  seconds(1);
  ASSERT_TRUE(source().is_playing());

  std::vector<float> samples(Mixer::kChannels * Mixer::kRate / 5);
  // Two calls of unequal size fill one buffer of 0.2 s; a place lost or repeated between them
  // would show as a jump in the comparison below.
  mixer().render(std::span(samples).first(1000));
  mixer().render(std::span(samples).subspan(1000));
  const Sound expected = tone(440, 0.09, Mixer::kRate);
  // The comparison skips the first four frames and stops at 0.09 s of 0.1, which keeps the edges
  // of the resampled sound out of it. Samples are halved because the volume is 0.5.
  for (std::size_t frame = 4; frame < expected.samples.size(); ++frame) {
    ASSERT_NEAR(samples[2 * frame], expected.samples[frame] / 2, 0.001) << frame;
    ASSERT_EQ(samples[2 * frame], samples[2 * frame + 1]);
  }
  EXPECT_EQ(samples.back(), 0);
  EXPECT_FALSE(source().is_playing());
  frames();
  // The mixer's step is the 0.2 s of sound that the card took, not the length of the frame.
  EXPECT_DOUBLE_EQ(mixer().delta(), 0.2);
}

TEST_F(AudioTest, InTheBackgroundASoundCardHearsSilenceAndTheClipKeepsItsPlace) {
  mixer().set_has_output(true);
  source().play(AudioClip::from_sound("tone", tone(440, 0.1)));
  std::vector<float> samples(Mixer::kChannels * Mixer::kRate / 5);
  lifecycle().set_in_background(true);
  frames();
  mixer().render(samples);
  EXPECT_THAT(samples, Each(0.0f));
  lifecycle().set_in_background(false);
  frames();
  ASSERT_TRUE(source().is_playing());

  // The silent render was twice as long as the clip. The tone must still begin at its first sample
  // here, so that render used up none of it.
  mixer().render(samples);
  const Sound expected = tone(440, 0.09, Mixer::kRate);
  for (std::size_t frame = 4; frame < expected.samples.size(); ++frame)
    ASSERT_NEAR(samples[2 * frame], expected.samples[frame], 0.001) << frame;
  EXPECT_FALSE(source().is_playing());
}

TEST_F(AudioTest, WavFilesAre16BitClippedAndNamedOnce) {
  const Sound sound{.samples = {0, 0.5f, -0.5f, 3}, .rate = 8000, .channels = 2};
  const auto file = write_wav(home.path() / "new/folder/take_1.5", sound);
  // The extension is added after ".5" rather than put in its place, while an existing one counts
  // in capitals too.
  EXPECT_EQ(file.filename(), "take_1.5.wav");
  EXPECT_EQ(write_wav(home.path() / "take.WAV", sound).filename(), "take.WAV");
  // Four samples of two bytes follow a 44-byte header. On two channels they make two frames, which
  // gives the length of 2 / 8000 s below.
  EXPECT_EQ(files::read(file).size(), 44u + 4 * 2);

  const auto clip = AudioClip::from_file(file);
  EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 8000);
  EXPECT_THAT(clip->sound().samples, Pointwise(FloatNear(0.001f), std::vector{0.0f, 0.5f, -0.5f, 1.0f}));
  EXPECT_THROW(write_wav(file / "under_a_file", sound), Error);
}

// A learner's recordings lie in the home, where anything may stand in a recording's place: a sound is read
// without waiting on a FIFO and within a bound, and written in the place of what stands there, never through
// it.
TEST_F(AudioTest, ARecordingIsReadWithinItsBoundAndWrittenInThePlaceOfWhatStandsThere) {
  namespace fs = std::filesystem;
  const Sound sound = tone(440, 0.5, 8000);
  // A WAV of exactly `size` bytes, most of them a hole of silence, whose header claims them all.
  const auto sparse_wav = [&](const fs::path& file, std::uint32_t size) {
    write_wav(file, sound);
    fs::resize_file(file, size);
    std::fstream patched(file, std::ios::in | std::ios::out | std::ios::binary);
    // A WAV header holds the file size less 8 at byte 4 and the size of the sample data, here the
    // file less 44, at byte 40, both with the low byte first.
    for (const auto& [at, value] : {std::pair{4u, size - 8}, {40u, size - 44}}) {
      const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
      patched.seekp(at).write(bytes, 4);
    }
  };
  constexpr std::uint32_t kBound = 64 << 20;
  const fs::path at_the_bound = home.path() / "at_the_bound.wav";
  sparse_wav(at_the_bound, kBound);
  // One channel of 16 bits takes two bytes a frame, so the largest file that is read holds
  // 33,554,410 frames.
  EXPECT_EQ(read_sound_format(at_the_bound).frames, (kBound - 44) / 2);

  const fs::path file = home.path() / "take.wav";
  // The descriptors stay open until the test ends. A FIFO drops its bytes when the last one
  // closes, and the reader below must still be there when the sound is written.
  std::vector<std::unique_ptr<files::Descriptor>> held;
  const std::pair<const char*, std::function<void()>> oddities[] = {
      {"a sparse file just above the bound", [&] { sparse_wav(file, kBound + 2); }},
      {"a folder", [&] { fs::create_directory(file); }},
      {"a FIFO with a whole sound in it",
       [&] {
         const fs::path whole = write_wav(home.path() / "whole.wav", sound);
         ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         // Opened for both reading and writing, the FIFO does not wait for a peer. The whole sound
         // is 8044 bytes, and the assertion on write makes sure that all of them fit in the pipe.
         const int pipe =
             held.emplace_back(std::make_unique<files::Descriptor>(::open(file.c_str(), O_RDWR | O_NONBLOCK)))
                 ->get();
         const std::string bytes = files::read(whole);
         ASSERT_EQ(::write(pipe, bytes.data(), bytes.size()), std::ssize(bytes));
       }},
  };
  for (const auto& [what, make] : oddities) {
    fs::remove_all(file);
    make();
    EXPECT_THROW(read_sound(file), Error) << what;
    EXPECT_THROW(AudioClip::from_file(file), Error) << what;
  }

  const fs::path outside = home.write("outside/notes.txt", "the parent's notes");
  const std::pair<const char*, std::function<void()>> places[] = {
      {"a link that leads out of the home", [&] { fs::create_symlink(outside, file); }},
      {"a FIFO that is read", [&] {
         ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         // A non-blocking open for reading succeeds with no writer. With this reader present, a
         // write through the FIFO would go through instead of failing, so the checks below can
         // tell the two apart.
         held.emplace_back(std::make_unique<files::Descriptor>(::open(file.c_str(), O_RDONLY | O_NONBLOCK)));
       }}};
  for (const auto& [what, make] : places) {
    fs::remove_all(file);
    make();
    EXPECT_EQ(write_wav(file, sound), file);
    // symlink_status does not follow links; a link left in place would pass as the regular file it
    // leads to.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << what;
    EXPECT_EQ(read_sound(file).samples.size(), sound.samples.size()) << what;
    EXPECT_EQ(files::read(outside), "the parent's notes") << what;
  }
}

TEST_F(AudioTest, BadFilesAreLoggedOnceByName) {
  content.write("broken.wav", "RIFF, but no more");
  EXPECT_FALSE(assets().load<AudioClip>("broken"));
  EXPECT_THAT(logged.take_errors(), HasSubstr("broken.wav"));

  const auto file = write_wav(content.path() / "vanishing", tone(440, 1));
  source().play(assets().load<AudioClip>("vanishing"));
  // The clip has loaded by now, so what fails is the later reading of its samples. That gives
  // silence and one line in the log, not one for each of the five frames.
  std::filesystem::remove(file);
  frames(5);
  EXPECT_THAT(mixer().spectrum(), Each(0.0f));
  EXPECT_THAT(logged.take_errors(), HasSubstr("vanishing.wav"));
  EXPECT_EQ(logged.count("vanishing.wav: cannot read"), 1);
}

TEST_F(AudioTest, ARecordingHoldsWhatWasSaidUpToItsLength) {
  MicrophoneRecording recording("", 2, 8000);
  seconds(0.5);
  audio_state().simulated_microphones.say(tone(440, 0.5));
  seconds(1);
  const std::vector<float> samples = recording.captured().samples;
  // 1.5 s at 8000 Hz make 12,000 samples, give or take 17.5 ms. The voice starts near sample 4000,
  // so the first 3800 are silent with some margin.
  ASSERT_NEAR(samples.size(), 12000, 140);
  EXPECT_THAT(std::vector(samples.begin(), samples.begin() + 3800), Each(0.0f));
  EXPECT_NEAR(std::ranges::max(samples), 0.5, 0.01);
  // 2.5 s have passed by now, but the recording keeps 2 s. Taking a copy earlier removed nothing:
  // those samples are still the beginning of the whole.
  seconds(1);
  const Sound whole = recording.finish();
  EXPECT_EQ(whole.format().seconds(), 2);
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), whole.samples.begin()));
}

// The learner speaks while the app is hidden, and says nothing more after it comes back.
TEST_F(AudioTest, WhatTheMicrophoneCapturesInTheBackgroundIsDropped) {
  constexpr int kRate = 8000;
  MicrophoneRecording recording("", 10, kRate);
  audio_state().simulated_microphones.say(tone(440, 0.5));
  seconds(0.5);
  lifecycle().set_in_background(true);
  // A frame passes before the second voice starts, so that all of it falls in the background.
  frames();
  audio_state().simulated_microphones.say(tone(880, 2));
  seconds(2);
  lifecycle().set_in_background(false);
  seconds(0.5);

  const std::vector<float> samples = recording.captured().samples;
  // Of three seconds, the two hidden ones are left out and one second of samples remains, within
  // two frames. Its second half would hold the 880 Hz tone if the hidden part had been kept for
  // later.
  ASSERT_NEAR(samples.size(), kRate, 2 * kRate * kFrameSeconds);
  EXPECT_NEAR(std::ranges::max(std::span(samples).first(kRate / 2)), 0.5, 0.01);
  EXPECT_THAT(std::span(samples).subspan(kRate / 2), Each(0.0f));
}

}  // namespace
}  // namespace rilobix
