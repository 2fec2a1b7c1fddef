#include "engine/audio/mixer.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/owned.h"

namespace rilobix {
namespace {

constexpr std::size_t kPlayedKept = 500;
constexpr int kBands = std::tuple_size_v<Mixer::Spectrum>;
constexpr int kWindow = 2 * kBands;

Mixer::Spectrum magnitudes(const std::array<float, kWindow>& window) {
  static const Owned<kiss_fftr_state, std::free> transform(kiss_fftr_alloc(kWindow, 0, nullptr, nullptr));
  std::array<kiss_fft_cpx, kBands + 1> bands;
  kiss_fftr(transform.get(), window.data(), bands.data());
  Mixer::Spectrum spectrum;
  for (int band = 0; band < kBands; ++band)
    spectrum[band] = std::hypot(bands[band].r, bands[band].i) / kWindow;
  return spectrum;
}

}  // namespace

bool Mixer::Voice::ended() const { return clip->length() == 0 || (!loop && position >= clip->length()); }

float Mixer::Voice::sample(double seconds_ahead, int channel) const {
  const double time = position + seconds_ahead;
  return volume * clip->sound().sample_at(loop ? std::fmod(time, clip->length()) : time, channel);
}

Mixer::VoiceId Mixer::play(std::shared_ptr<AudioClip> clip, Playback playback) {
  if (has_output_) clip->sound();  // Decodes here, so that the sound card's thread only ever reads.
  if (played_.size() == kPlayedKept) played_.erase(played_.begin());
  played_.push_back(clip->name);
  const std::lock_guard lock(mutex_);
  voices_.push_back({playback, ++last_id_, std::move(clip)});
  return last_id_;
}

template <class Change>
void Mixer::change(VoiceId id, Change change) {
  const std::lock_guard lock(mutex_);
  if (const auto voice = std::ranges::find(voices_, id, &Voice::id); voice != voices_.end()) change(*voice);
}

void Mixer::stop(VoiceId id) {
  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& voice) { return voice.id == id; });
}

void Mixer::set_paused(VoiceId id, bool paused) {
  change(id, [&](Voice& voice) { voice.paused = paused; });
}

void Mixer::set_volume(VoiceId id, float volume) {
  change(id, [&](Voice& voice) { voice.volume = volume; });
}

bool Mixer::is_playing(VoiceId id) const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(voices_, [&](const Voice& voice) { return voice.id == id && voice.playing(); });
}

float Mixer::master_volume() const {
  const std::lock_guard lock(mutex_);
  return master_decibels_;
}

void Mixer::set_master_volume(float decibels) {
  // Written so that the logarithm of a slider at zero, or of less, is silence too.
  const bool audible = decibels > kSilentDecibels;
  const std::lock_guard lock(mutex_);
  master_decibels_ = audible ? decibels : kSilentDecibels;
  master_gain_ = audible ? std::pow(10.0f, decibels / 20) : 0;
}

float Mixer::mix(double seconds_ahead, int channel) const {
  float sum = 0;
  for (const Voice& voice : voices_) {
    if (voice.playing()) sum += voice.sample(seconds_ahead, channel);
  }
  return std::clamp(sum * master_gain_, -1.0f, 1.0f);
}

Mixer::Spectrum Mixer::spectrum() const {
  std::array<float, kWindow> window;
  {
    const std::lock_guard lock(mutex_);
    if (std::ranges::none_of(voices_, &Voice::playing)) return {};
    for (int index = 0; index < kWindow; ++index) window[index] = mix(double(index - kWindow) / kRate, 0);
  }
  return magnitudes(window);
}

void Mixer::move_on(double seconds) {
  if (held_) return;
  for (Voice& voice : voices_) {
    if (!voice.paused) voice.position += seconds;
  }
  seconds_since_frame_ += seconds;
}

void Mixer::advance(double real_seconds) {
  const std::lock_guard lock(mutex_);
  if (!has_output_) move_on(real_seconds);
  delta_ = std::exchange(seconds_since_frame_, 0);
  std::erase_if(voices_, [](const Voice& voice) { return voice.ended(); });
}

void Mixer::set_held(bool held) {
  const std::lock_guard lock(mutex_);
  held_ = held;
}

void Mixer::render(std::span<float> samples) {
  const std::lock_guard lock(mutex_);
  for (std::size_t index = 0; index < samples.size(); ++index) {
    samples[index] = held_ ? 0 : mix(double(index / kChannels) / kRate, index % kChannels);
  }
  move_on(double(samples.size() / kChannels) / kRate);
}

}  // namespace rilobix
