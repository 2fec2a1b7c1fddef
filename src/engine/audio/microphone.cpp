#include "engine/audio/microphone.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_state.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace rilobix {

MicrophoneStream::MicrophoneStream() { audio_state().open_streams.push_back(this); }

MicrophoneStream::~MicrophoneStream() {
  // A recording may outlive the app.
  if (AudioState* audio = Installed<AudioState>::existing()) std::erase(audio->open_streams, this);
}

std::vector<float> MicrophoneStream::read() {
  std::vector<float> samples = std::move(before_hold_);
  before_hold_.clear();
  std::vector<float> fresh = take();
  if (const AudioState* audio = Installed<AudioState>::existing(); audio && audio->microphones_held)
    return samples;
  if (samples.empty()) return fresh;
  samples.insert(samples.end(), fresh.begin(), fresh.end());
  return samples;
}

void hold_microphones(bool held) {
  AudioState& audio = audio_state();
  const bool was_held = std::exchange(audio.microphones_held, held);
  if (!held && !was_held) return;
  for (MicrophoneStream* stream : audio.open_streams) {
    std::vector<float> fresh = stream->take();
    if (held && !was_held)
      stream->before_hold_.insert(stream->before_hold_.end(), fresh.begin(), fresh.end());
  }
}

class SimulatedMicrophones::Stream : public MicrophoneStream {
 public:
  Stream(std::shared_ptr<const std::vector<Utterance>> said, int rate, bool connected)
      : said_(std::move(said)), rate_(rate), connected_(connected) {}

  bool connected() const override { return connected_; }

  std::vector<float> take() override {
    const auto due = static_cast<std::size_t>(std::lround((app_clock().wall_time() - opened_) * rate_));
    std::vector<float> samples(due - delivered_);
    for (const Utterance& utterance : *said_) {
      for (std::size_t index = 0; index < samples.size(); ++index) {
        const double time = opened_ + double(delivered_ + index) / rate_;
        samples[index] += utterance.sound.sample_at(time - utterance.start, 0);
      }
    }
    delivered_ = due;
    return samples;
  }

 private:
  std::shared_ptr<const std::vector<Utterance>> said_;
  int rate_;
  bool connected_;
  double opened_ = app_clock().wall_time();
  std::size_t delivered_ = 0;
};

void SimulatedMicrophones::say(Sound sound) { said_->push_back({app_clock().wall_time(), std::move(sound)}); }

std::vector<std::string> SimulatedMicrophones::names() { return {"Simulated microphone"}; }

std::unique_ptr<MicrophoneStream> SimulatedMicrophones::open(std::string_view, int rate) {
  return std::make_unique<Stream>(said_, rate, connected);
}

Microphones& microphones() {
  AudioState& audio = audio_state();
  return audio.installed_microphones ? *audio.installed_microphones : audio.simulated_microphones;
}

void install_microphones(std::unique_ptr<Microphones> microphones) {
  audio_state().installed_microphones = std::move(microphones);
}

MicrophoneRecording::MicrophoneRecording(std::string_view microphone, int seconds, int rate)
    : limit_(static_cast<std::size_t>(seconds) * rate), sound_{.rate = rate} {
  if (seconds <= 0 || rate <= 0) throw Error("cannot record {} s at {} Hz", seconds, rate);
  stream_ = microphones().open(microphone, rate);
}

const Sound& MicrophoneRecording::captured() {
  if (!stream_) return sound_;
  std::vector<float>& samples = sound_.samples;
  const std::vector<float> fresh = stream_->read();
  samples.insert(samples.end(), fresh.begin(), fresh.end());
  if (samples.size() >= limit_) {
    samples.resize(limit_);
    stream_.reset();
  }
  return sound_;
}

Sound MicrophoneRecording::finish() {
  captured();
  stream_.reset();
  return std::move(sound_);
}

}  // namespace rilobix
