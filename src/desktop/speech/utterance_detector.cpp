/*
 * Turns incoming samples into one energy for each step of 10 ms and finds speech by comparing
 * these with the quietest and loudest stretches so far. Sound must reach feed in order, as the
 * filter and the steps carry on from one call to the next. Entry i of energies_ covers the kStep
 * samples from i * kStep, which lets cut turn a span of steps back into samples.
 */
#include "desktop/speech/utterance_detector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "desktop/speech/phrase_recognizer.h"

namespace rilobix {
namespace {

constexpr int kStep = kSpeechRate / UtteranceDetector::kStepsPerSecond;

// Energies are mean squares, hence 10 and not 20: 12 dB is a factor of about 16, and 6 dB about 4.
float power_of(float decibels) { return std::pow(10.f, decibels / 10); }

// In decibels.
constexpr float kQuietestSpeech = -55;
constexpr float kSpeechOverRoom = 12;
constexpr float kSoundOverRoom = 6;
constexpr float kSoundUnderPeak = -35;

// In steps.
constexpr int kAveraged = 8;
constexpr int kShortestWord = 8;
constexpr int kLongestGapInWord = 15;

}  // namespace

// Takes out hum and any offset.
double UtteranceDetector::high_pass(double sample) {
  constexpr double kCutOff = 80;
  constexpr double kKept = 1 / (1 + 2 * std::numbers::pi * kCutOff / kSpeechRate);
  last_output_ = kKept * (last_output_ + sample - last_input_);
  last_input_ = sample;
  return last_output_;
}

void UtteranceDetector::feed(std::span<const float> samples) {
  for (const float sample : samples) {
    // The zeros of a microphone that is still waking up are not the sound of the room.
    if (samples_.empty() && sample == 0) continue;
    samples_.push_back(static_cast<float>(high_pass(sample)));
    // Samples short of a full step stay in samples_ and are completed by the next call.
    if (samples_.size() % kStep != 0) continue;
    const auto step = samples_.end() - kStep;
    energies_.push_back(std::inner_product(step, samples_.end(), step, 0.f) / kStep);
  }
}

std::optional<UtteranceDetector::Span> UtteranceDetector::speech() const {
  float room = 1, peak = 0;
  for (int end = kAveraged; end <= steps(); ++end) {
    // Averages over 80 ms keep a single odd step from setting the room or the peak. Before 8 steps
    // there is no average, so peak stays 0 and no speech is found.
    const float mean = std::reduce(energies_.begin() + end - kAveraged, energies_.begin() + end) / kAveraged;
    room = std::min(room, mean);
    peak = std::max(peak, mean);
  }
  if (peak < std::max(power_of(kQuietestSpeech), room * power_of(kSpeechOverRoom))) return std::nullopt;

  // A burst that is too short for a word, such as the click on the microphone button, does not count.
  const float threshold = std::max(room * power_of(kSoundOverRoom), peak * power_of(kSoundUnderPeak));
  std::optional<Span> all;
  Span burst;
  int loud_steps = 0;
  for (int step = 0; step < steps(); ++step) {
    if (energies_[step] <= threshold) continue;
    // A burst that ends at step 20 still goes on at step 35, after 15 quiet steps, but step 36
    // starts a new one.
    if (loud_steps == 0 || step - burst.end > kLongestGapInWord) {
      burst.begin = step;
      loud_steps = 0;
    }
    burst.end = step + 1;
    // Counts loud steps, not the length of the burst. The first burst with 8 of them fixes the
    // beginning, and later ones only move the end.
    if (++loud_steps >= kShortestWord) all = Span{all ? all->begin : burst.begin, burst.end};
  }
  return all;
}

std::vector<std::int16_t> UtteranceDetector::cut(Span span) const {
  constexpr float kPeak = 16000;
  // Margins stop at the ends of the recording: of 60 steps, the span 5 to 40 gives 0 to 55.
  const int begin = std::max(0, span.begin - kMargin), end = std::min(steps(), span.end + kMargin);
  const auto kept = std::span(samples_).subspan(begin * kStep, (end - begin) * kStep);
  const float loudest = std::abs(std::ranges::max(kept, {}, [](float sample) { return std::abs(sample); }));
  std::vector<std::int16_t> result;
  for (const float sample : kept) result.push_back(static_cast<std::int16_t>(sample / loudest * kPeak));
  return result;
}

}  // namespace rilobix
