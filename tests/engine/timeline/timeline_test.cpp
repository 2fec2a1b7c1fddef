/*
 * Plays timelines written as YAML through a director in a small scene and checks what they do to
 * objects, sounds and signals. A test first calls play(), since the director and the audio source
 * are looked up by name in the scene that it loads. It then moves time on by frames or jumps with
 * set_time(), and reads the outcome from the bound Lamp, from the mixer, or from the two records
 * that listeners fill: stops and signals. Two track types defined here stand for those that a
 * course adds to the engine's own.
 */
#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/type.h"
#include "engine/timeline/activation_track.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/director.h"
#include "engine/timeline/track_mixer.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using namespace testing;

// Kinds of track such as a course defines.
struct PictureTrack : ActivationTrack {
  static void describe(Type<PictureTrack>& type) { type.base<ActivationTrack>(); }
};

struct HeightClip : TimelineClip {
  static void describe(Type<HeightClip>& type) {
    type.base<TimelineClip>().field("height", &HeightClip::height);
  }
  float height = 0;
};

struct HeightTrack : TrackOf<HeightClip> {
  static void describe(Type<HeightTrack>& type) { type.base<TrackOf>(); }

  // Turns the clip weights into something measurable: the bound object's height is the sum of
  // weight times clip height. The weights are not normalised here, so a clip at half weight with
  // nothing beside it gives half its height.
  struct HeightMixer : TrackMixer {
    HeightMixer(Director& director, HeightTrack& track) : TrackMixer(director, track), track(track) {}
    void on_frame(double, std::span<const float> weights) override {
      float height = 0;
      for (std::size_t clip = 0; clip < weights.size(); ++clip)
        height += weights[clip] * track.clips[clip].height;
      bound_object()->set_local_position({0, height, 0});
    }
    // A height of -1 cannot come from the clips below, so it tells a closed track from one that is
    // open with all its weights at zero.
    void on_close() override { bound_object()->set_local_position({0, -1, 0}); }
    HeightTrack& track;
  };
  std::unique_ptr<TrackMixer> create_mixer(Director& director) override {
    return std::make_unique<HeightMixer>(director, *this);
  }
};

class TimelineTest : public SceneTest {
 protected:
  // Registration comes before play(), because the YAML names these types and is read when the
  // scene loads.
  TimelineTest() {
    register_track<PictureTrack>();
    register_track<HeightTrack>();
  }

  // The director plays on "Tasks/Step", and its track named "Lamp" is bound to that object.
  void play(std::string_view timeline) {
    content.write("step.yaml", timeline);
    load(R"(
objects:
  - {name: Lamp, id: lamp, active: false}
  - name: Tasks
    AudioSource:
    children:
      - name: Step
        Director: {timeline: step, play_on_enable: true, bindings: {Lamp: $lamp}}
)");
    // Reads the time inside the listener, which tells where the director was when it stopped;
    // after stop() returns, the time is already 0.
    director().stopped.add([this] { stops.push_back(director().time()); });
  }
  void record_signals(std::initializer_list<const char*> names) {
    for (const char* name : names) director().signals[name].add([this, name] { signals += name; });
  }
  static Director& director() { return component<Director>("Step"); }
  static AudioSource& source() { return component<AudioSource>("Tasks"); }

  std::vector<double> stops;
  std::string signals;
};

// Two seconds of frames run well past 0.777, yet the time must equal it exactly, so the end is
// clamped and not left at the last frame's time. Afterwards resume() does nothing, while play()
// starts over from 0 and leads to a second stop.
TEST_F(TimelineTest, AFinishedDirectorRestsExactlyAtItsDurationAndPlaysAgainFromTheStart) {
  play("duration: 0.777");
  seconds(2);
  EXPECT_EQ(director().time(), 0.777);
  EXPECT_THAT(stops, ElementsAre(0.777));
  director().resume();
  EXPECT_FALSE(director().is_playing());
  director().play();
  EXPECT_EQ(director().time(), 0);
  seconds(1);
  EXPECT_THAT(stops, SizeIs(2));
}

TEST_F(TimelineTest, StopTellsWhereItWasAndThenRewinds) {
  play("duration: 5");
  seconds(1);
  director().stop();
  // The second call finds the director already stopped and must not add another entry to stops.
  director().stop();
  EXPECT_THAT(stops, ElementsAre(DoubleNear(1, 0.05)));
  EXPECT_EQ(director().time(), 0);
}

// Neither the switch to inactive nor play() on an inactive object moves the time. The request to
// play is remembered, though: set to 2 while inactive, the director reaches about 3 one second
// after activation. Deactivation does not count as a stop either, so stops stays empty.
TEST_F(TimelineTest, AnInactiveDirectorKeepsItsTimeAndStartsOnceActive) {
  play("duration: 5");
  director().set_time(0.01);
  object("Step").set_active(false);
  seconds(1);
  EXPECT_EQ(director().time(), 0.01);

  director().set_time(2);
  director().play();
  seconds(1);
  EXPECT_EQ(director().time(), 2);
  object("Step").set_active(true);
  seconds(1);
  EXPECT_NEAR(director().time(), 3, 0.05);
  EXPECT_THAT(stops, IsEmpty());
}

// At half speed, one second of frames brings the game clock to 0.5 and the other two to 1.
TEST_F(TimelineTest, OnlyTheGameClockFollowsTheTimeScale) {
  play("duration: 5");
  app_clock().time_scale = 0.5f;
  for (const auto& [clock, time] :
       {std::pair{DirectorClock::game, 0.5}, {DirectorClock::unscaled, 1}, {DirectorClock::audio, 1}}) {
    director().clock = clock;
    // Rewinds for each clock; otherwise the times would add up from one row to the next.
    director().set_time(0);
    seconds(1);
    EXPECT_NEAR(director().time(), time, 0.05);
  }
}

// The signals b and c share the time 1, so their order within one instant can be checked too.
constexpr std::string_view kSignals = R"(
tracks:
  - type: SignalTrack
    clips: [{start: 0.1, signal: a}, {start: 1, signal: b}, {start: 1, signal: c}, {start: 2, signal: d}]
)";

// One frame of ten seconds passes all four signals and must send them in order. In the second run
// the jump to 1.5 skips a, b and c without sending them, so playing on adds just the d at 2.
TEST_F(TimelineTest, ASlowFrameSendsEverySignalOnceButAJumpSendsNone) {
  play(kSignals);
  record_signals({"a", "b", "c", "d"});
  director().clock = DirectorClock::unscaled;
  app->frame(10);
  EXPECT_EQ(signals, "abcd");

  director().play();
  frames();
  director().set_time(1.5);
  seconds(1);
  EXPECT_EQ(signals, "abcdd");
}

// Listeners change the director while it is sending. A pause in b holds back c, although both are
// due at 1, and c follows on resume. The jump to 0 in d starts another round, which gets as far as
// a. In that round b destroys the object, so c never comes. None of this counts as a stop.
TEST_F(TimelineTest, ASignalMayPauseRestartOrDestroyItsDirector) {
  play(kSignals);
  record_signals({"a", "b", "c", "d"});
  director().signals["b"].add([] { director().pause(); });
  seconds(3);
  EXPECT_EQ(signals, "ab");

  director().signals["d"].add([] { director().set_time(0); });
  director().resume();
  seconds(1.5);
  EXPECT_EQ(signals, "abcda");

  director().signals["b"].add([] { object("Step").destroy_now(); });
  seconds(3);
  EXPECT_EQ(signals, "abcdab");
  EXPECT_THAT(stops, IsEmpty());
}

TEST_F(TimelineTest, AnActivationTrackShowsItsObjectOnlyDuringItsClips) {
  play(
      "tracks: [{type: PictureTrack, name: Lamp, clips: [{start: 1, duration: 1}, {start: 3, duration: "
      "1}]}]");
  // The lookup goes by exact type: a PictureTrack is not listed as an ActivationTrack, although it
  // derives from it.
  EXPECT_THAT(director().timeline->tracks_of_exactly<ActivationTrack>(), IsEmpty());
  PictureTrack& track = *director().timeline->tracks_of_exactly<PictureTrack>().at(0);
  for (const auto& [time, active] : {std::pair{0.5, false}, {1, true}, {2, false}, {3.5, true}}) {
    director().set_time(time);
    frames();
    EXPECT_EQ(object("Lamp").active(), active) << time;
  }
  // The time is still inside the second clip, from 3 to 4, so the muting alone decides whether the
  // lamp shows, and it takes effect at the next frame.
  for (const bool muted : {true, false}) {
    track.muted = muted;
    frames();
    EXPECT_EQ(object("Lamp").active(), !muted);
  }
  director().stop();
  EXPECT_FALSE(object("Lamp").active());

  // Five seconds run past the end of the last clip at 4. With keep_active the lamp then stays as
  // the clip left it, where the stop above has hidden it.
  track.keep_active = true;
  director().play();
  seconds(5);
  EXPECT_TRUE(object("Lamp").active());
}

TEST_F(TimelineTest, ClipsFadeAndCrossFadeByTheirWeights) {
  play(R"(
tracks:
  - type: HeightTrack
    name: Lamp
    clips:
      - {start: 1, duration: 3, fade_in: 1, height: 10}
      - {start: 3, duration: 3, height: 20}
      - {start: 4.5, duration: 1, height: 40}
)");
  // At 1.5 the first clip is halfway through its fade: 0.5 * 10 = 5. From 3 to 4 the first two
  // clips overlap, so 3.7 gives 0.3 * 10 + 0.7 * 20 = 17. The third clip lies wholly inside the
  // second, and at its middle they share evenly: 0.5 * 20 + 0.5 * 40 = 30.
  for (const auto& [time, height] :
       {std::pair{0.5, 0.0}, {1.5, 5}, {2.5, 10}, {3.7, 17}, {4.2, 20}, {5, 30}}) {
    director().set_time(time);
    frames();
    EXPECT_NEAR(object("Lamp").local_position().y, height, 0.001) << time;
  }
  // Runs from 5 past the end of the second clip at 6, where the mixer closes and leaves its mark
  // of -1.
  seconds(2);
  EXPECT_EQ(object("Lamp").local_position().y, -1);
}

TEST_F(TimelineTest, AnAnimationTrackLoopsItsClipsOnWhomeverItIsBoundToAndLetsGo) {
  // The arm rises one unit a second for two seconds, so its height equals the time within the
  // loop.
  content.write("rise.yaml", "channels: [{object: Arm, property: position, keys: {0: 0, 2: [0, 2, 0]}}]");
  play("tracks: [{type: AnimationTrack, clips: [{duration: 5, clip: rise}]}]");
  const Track& track = *director().timeline->tracks_of_exactly<AnimationTrack>().at(0);
  std::vector<Ref<Object>> arms;
  for (const char* name : {"First", "Second"}) {
    Object& actor = Object::create(name);
    arms.emplace_back(Object::create("Arm", actor));
    actor.add<Animator>();
    director().bind(track, actor);
    // One second on from 2.5 is 3.5, which is 1.5 into the second round of the two-second clip.
    // Binding the second actor while the track plays must also put the first one's arm back to 0,
    // as checked below the loop.
    director().set_time(2.5);
    seconds(1);
    EXPECT_NEAR(arms.back()->local_position().y, 1.5, 0.05);
  }
  EXPECT_EQ(arms[0]->local_position().y, 0);
  // Passes the clip's end at 5, after which the second arm is released as well.
  seconds(3);
  EXPECT_EQ(arms[1]->local_position().y, 0);
}

TEST_F(TimelineTest, AnAudioTrackPausesAndStopsOnlyItsOwnSound) {
  write_wav(content.path() / "music", tone(440, 10, 1000));
  play("{duration: 9, tracks: [{type: AudioTrack, clips: [{start: 1, duration: 2, clip: music}]}]}");
  seconds(1.5);
  EXPECT_TRUE(source().is_playing());
  director().pause();
  EXPECT_FALSE(source().is_playing());
  // Continues the paused sound without starting it anew: the list at the end has one "music" for
  // this pass and one for the jump to 2.
  director().play();
  EXPECT_TRUE(source().is_playing());
  seconds(2);
  EXPECT_FALSE(source().is_playing());

  director().set_time(2);
  frames();
  // Another sound takes over the same source while the music clip is still running, so the stop
  // that follows must recognise that the sound is no longer the track's own.
  source().play(silent_clip("praise", 5));
  director().stop();
  EXPECT_TRUE(source().is_playing());
  EXPECT_THAT(mixer().played(), ElementsAre("music", "music", "praise"));
}

TEST_F(TimelineTest, WhatIsMissingIsLoggedOnceAndTheRestPlays) {
  play(R"(
tracks:
  - {type: ActivationTrack, name: Ghost, clips: [{duration: 1}]}
  - {type: AudioTrack, clips: [{start: 0.1, duration: 0.5, clip: lost}]}
  - {type: SignalTrack, clips: [{start: 0.2, signal: unheard}]}
)");
  // Both runs last one second, the length of the longest clip, whatever is missing. The second run
  // meets the same gaps again and must not log them again.
  seconds(2);
  director().play();
  seconds(2);
  EXPECT_THAT(stops, ElementsAre(1, 1));
  for (const char* name : {"\"Ghost\"", "\"lost\"", "\"unheard\""}) EXPECT_EQ(logged.count(name), 1) << name;
  logged.take_errors();
}

TEST_F(TimelineTest, ACorruptTimelineIsNamedWithItsLineAndCountsAsEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {"{type: AudioTrak}", "did you mean \"AudioTrack\""},
      {"{type: AudioTrack, clips: [{star: 1}]}", "star"},
      {"{type: AudioTrack, clips: [{duration: -1}]}", "negative"},
      {"{type: AudioTrack, clips: [{start: 2}, {start: 1}]}", "order"},
      {"{name: Nameless}", "type"},
  };
  // The track is put on the second line of the YAML, which is why each message has to name
  // step.yaml:2. An empty timeline has nothing to play, so the director is no longer playing after
  // a frame.
  for (const auto& [track, message] : cases) {
    restart();
    play(fmt::format("tracks:\n  - {}", track));
    EXPECT_THAT(logged.take_errors(), AllOf(HasSubstr("step.yaml:2"), HasSubstr(message)));
    director().play();
    frames();
    EXPECT_FALSE(director().is_playing());
  }
}

}  // namespace
}  // namespace rilobix
