#include "desktop/speech/hearing.h"

#include <utility>

#include "desktop/desktop_state.h"

namespace rilobix {
namespace {

// In the detector's steps. Recognition starts before the pause has brought the whole margin after the words,
// so that long utterances have the time to be decoded: chosen by measurement, as a shorter wait loses right
// answers.
constexpr int kFirstGuess = 11;
constexpr int kFinalPause = 36;
constexpr int kLongestUtterance = 600;
constexpr int kLongestQuiet = 1000;
constexpr int kNegligible = 5;

RecognizerThread& recognizer_thread() {
  std::optional<RecognizerThread>& thread = desktop_state().recognizer_thread;
  if (!thread) thread.emplace();
  return *thread;
}

}  // namespace

Hearing::Hearing(Phrases vocabulary) : vocabulary_(std::move(vocabulary)) {
  // The model loads while the learner is still speaking.
  recognizer_thread().submit(vocabulary_, [](PhraseRecognizer&) {});
}

void Hearing::feed(std::span<const float> samples) {
  if (over_) return;
  detector_.feed(samples);
  speech_ = detector_.speech();
  if (!speech_) {
    if (detector_.steps() > kLongestQuiet) start_afresh();
    return;
  }
  const int pause = detector_.steps() - speech_->end;
  if (speech_->end > guessed_end_ + kNegligible) abandon_guess();
  if (pause >= kFirstGuess) guess();
  if (pause >= kFinalPause || speech_->end - speech_->begin > kLongestUtterance) end();
}

void Hearing::end() {
  if (!speech_) return;
  guess();
  over_ = true;
}

std::optional<Phrases> Hearing::take_result() {
  if (!over_ || !is_ready(guess_)) return std::nullopt;
  Phrases alternatives = guess_.get();
  start_afresh();
  return alternatives.empty() ? std::nullopt : std::optional(std::move(alternatives));
}

void Hearing::guess() {
  if (guess_.valid()) return;
  guessed_end_ = speech_->end;
  guess_stop_ = std::stop_source();
  guess_ = recognizer_thread().submit(
      vocabulary_,
      [utterance = detector_.cut(*speech_), stop = guess_stop_.get_token()](PhraseRecognizer& recognizer) {
        return stop.stop_requested() ? Phrases() : recognizer.recognise(utterance);
      });
}

void Hearing::abandon_guess() {
  guess_stop_.request_stop();
  guess_ = {};
}

void Hearing::start_afresh() {
  abandon_guess();
  detector_ = {};
  speech_.reset();
  over_ = false;
}

}  // namespace rilobix
