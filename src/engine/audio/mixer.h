#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rilobix {

// Adds up everything that plays. A sound card moves it on through render(); without one, and in tests, the
// frame loop does through advance(), which decodes and mixes nothing. Sound ignores the game's time scale.
// Only render() may be called from another thread.
class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr float kSilentDecibels = -80;

  // Magnitudes from 0 Hz to half of kRate; a full-scale tone reads 0.5 in its band.
  using Spectrum = std::array<float, 256>;

  // One playing of a clip. An id is never used again, and 0 names none.
  using VoiceId = std::uint64_t;
  struct Playback {
    double position = 0;  // Seconds into the clip.
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };

  VoiceId play(std::shared_ptr<AudioClip> clip, Playback playback);
  // These do nothing, or give false, once the voice has ended.
  void stop(VoiceId voice);
  void set_paused(VoiceId voice, bool paused);
  void set_volume(VoiceId voice, float volume);
  bool is_playing(VoiceId voice) const;

  // The parameter "masterVolume", in decibels: 0 is full volume, kSilentDecibels and below are silence.
  float master_volume() const;
  void set_master_volume(float decibels);

  // What the listener hears now in channel 0, through a rectangular window. All zeros in silence.
  Spectrum spectrum() const;

  // Seconds of sound that the last frame took: the audio clock.
  double delta() const { return delta_; }

  // The names of the clips started so far, oldest first (the last few hundred).
  const std::vector<std::string>& played() const { return played_; }
  void forget_played() { played_.clear(); }

  // Called once per frame.
  void advance(double real_seconds);
  // While held, as in the background, nothing plays or moves on: coming back resumes every voice where it
  // was.
  void set_held(bool held);

  // For the sound card: it announces itself, then asks for interleaved frames.
  void set_has_output(bool has_output) { has_output_ = has_output; }
  void render(std::span<float> samples);

 private:
  struct Voice : Playback {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;

    bool ended() const;
    bool playing() const { return !paused && !ended(); }
    float sample(double seconds_ahead, int channel) const;
  };

  template <class Change>
  void change(VoiceId id, Change change);
  float mix(double seconds_ahead, int channel) const;
  void move_on(double seconds);

  mutable std::mutex mutex_;  // Guards the five members below.
  std::vector<Voice> voices_;
  float master_decibels_ = 0;
  float master_gain_ = 1;
  double seconds_since_frame_ = 0;
  bool held_ = false;

  VoiceId last_id_ = 0;
  double delta_ = 0;
  bool has_output_ = false;
  std::vector<std::string> played_;
};

Mixer& mixer();

}  // namespace rilobix
