#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>

#include "engine/scene/type.h"

namespace rilobix {

void AudioSource::describe(Type<AudioSource>& type) {
  type.property("clip", &AudioSource::clip, &AudioSource::set_clip)
      .property("volume", &AudioSource::volume, &AudioSource::set_volume)
      .field("play_on_enable", &AudioSource::play_on_enable)
      .field("loop", &AudioSource::loop)
      .operation("play", [](AudioSource& source) { source.play(); })
      .operation("play_clip", [](AudioSource& source, std::shared_ptr<AudioClip> clip) { source.play(clip); })
      .operation("stop", &AudioSource::stop)
      .operation("pause", &AudioSource::pause)
      .operation("resume", &AudioSource::resume);
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
  if (clip != clip_) stop();
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer().set_volume(voice_, volume_);
}

void AudioSource::play(std::shared_ptr<AudioClip> clip) {
  set_clip(std::move(clip));
  play();
}

void AudioSource::play_from(double seconds) {
  stop();
  if (!clip_ || !active_and_enabled()) return;
  voice_ = mixer().play(clip_, {.position = seconds, .volume = volume_, .loop = loop});
}

void AudioSource::stop() { mixer().stop(std::exchange(voice_, 0)); }
void AudioSource::pause() { mixer().set_paused(voice_, true); }
void AudioSource::resume() { mixer().set_paused(voice_, false); }
bool AudioSource::is_playing() const { return mixer().is_playing(voice_); }

void AudioSource::on_enable() {
  if (play_on_enable) play();
}

}  // namespace rilobix
