#pragma once

#include <future>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "desktop/speech/utterance_detector.h"

namespace rilobix {

using Phrases = std::vector<std::string>;

// Turns the sound of a microphone into the phrases that were said. It never blocks: recognition runs on
// another thread, and starts at every short pause so as to be done by the time the pause has become the end.
class Hearing {
 public:
  explicit Hearing(Phrases vocabulary);
  ~Hearing() { abandon_guess(); }

  // At kSpeechRate.
  void feed(std::span<const float> samples);
  // No more sound will come.
  void end();

  // The alternatives, best first, once an utterance is over. Noise gives nothing, and the listening goes on.
  // Throws when the recogniser cannot work.
  std::optional<Phrases> take_result();

  // From the first word until its result has been taken.
  bool is_busy() const { return speech_.has_value(); }
  // Whether the utterance is over, and only the recogniser is waited for.
  bool is_over() const { return over_; }

 private:
  void guess();
  void abandon_guess();
  void start_afresh();

  Phrases vocabulary_;
  UtteranceDetector detector_;
  std::optional<UtteranceDetector::Span> speech_;
  bool over_ = false;

  std::future<Phrases> guess_;
  int guessed_end_ = 0;
  std::stop_source guess_stop_;
};

}  // namespace rilobix
