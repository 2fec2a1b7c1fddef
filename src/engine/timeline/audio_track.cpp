/*
 * Starts a sound when a clip is entered and scales its volume by the clip's weight while the clip
 * plays. An interruption stops the sound, and so does the clip's exit if the sound loops or is
 * longer than the clip. The mixer follows a single voice, the one it started last.
 */
#include "engine/timeline/audio_track.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {
namespace {

class AudioTrackMixer : public TrackMixer {
 public:
  AudioTrackMixer(Director& director, AudioTrack& track) : TrackMixer(director, track), track_(track) {}

  void on_clip_enter(std::size_t clip, double elapsed) override {
    const auto sound = assets().load<AudioClip>(track_.clips[clip].clip);
    // The search upwards from the director is only for a track without a binding; a bound object
    // that has no audio source is reported as missing.
    source_ =
        director().binding(track_) ? bound<AudioSource>() : director().object().in_parents<AudioSource>();
    if (!source_) return report_missing("AudioSource");
    if (!sound) return;
    source_->set_clip(sound);
    source_->play_from(sound_offset(elapsed));
    voice_ = source_->voice();
    sounding_ = clip;
    // A sound that fits its clip may have started a frame late, and is left to ring out.
    cut_at_exit_ = source_->loop || sound->length() > track_.clips[clip].duration;
  }

  void on_clip_exit(std::size_t clip) override {
    // Where clips overlap, the later one has taken over the voice, and the exit of the earlier one
    // must not stop it.
    if (clip == sounding_ && cut_at_exit_) mixer().stop(voice_);
  }

  void on_frame(double time, std::span<const float> weights) override {
    // A sound that rings out after its clip is no longer adjusted here.
    if (source_ && track_.clips[sounding_].covers(time)) {
      mixer().set_volume(voice_, source_->volume() * weights[sounding_]);
    }
  }

  void on_pause(bool paused) override { mixer().set_paused(voice_, paused); }
  void on_interrupt() override { mixer().stop(voice_); }

 private:
  const AudioTrack& track_;
  Ref<AudioSource> source_;
  Mixer::VoiceId voice_ = 0;
  std::size_t sounding_ = 0;
  bool cut_at_exit_ = false;
};

}  // namespace

void AudioTrack::describe(Type<AudioTrack>& type) { type.base<TrackOf>(); }

std::unique_ptr<TrackMixer> AudioTrack::create_mixer(Director& director) {
  return std::make_unique<AudioTrackMixer>(director, *this);
}

}  // namespace rilobix
