#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rilobix {

// Finds where someone speaks in sound that is still coming in, at kSpeechRate. It judges everything again as
// it learns how loud the room is, so the learner may speak from the very first sample.
class UtteranceDetector {
 public:
  // In steps of 10 ms, `end` excluded.
  struct Span {
    int begin = 0;
    int end = 0;
  };
  static constexpr int kStepsPerSecond = 100;
  // Kept on both sides of an utterance.
  static constexpr int kMargin = 15;

  void feed(std::span<const float> samples);

  int steps() const { return static_cast<int>(energies_.size()); }
  // From the first word to the last so far.
  std::optional<Span> speech() const;
  // With its margins, and at one loudness whatever the microphone's.
  std::vector<std::int16_t> cut(Span span) const;

 private:
  double high_pass(double sample);

  std::vector<float> samples_;
  std::vector<float> energies_;  // mean squares
  double last_input_ = 0;
  double last_output_ = 0;
};

}  // namespace rilobix
