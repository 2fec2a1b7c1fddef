#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "desktop/speech/speech_model.h"

namespace rilobix {

inline constexpr int kSpeechRate = 16000;

// Tells which of a list of phrases was said. It is slow: keep it off the main thread.
//
// The phrases are dealt out among several decoders, which run side by side and each give their best. That
// takes the time of one pass, and finds far better runners-up than a decoder's own list of them.
class PhraseRecognizer {
 public:
  // Throws when the model does not load.
  PhraseRecognizer(const SpeechModel& model, std::vector<std::string> vocabulary);
  ~PhraseRecognizer();

  const std::vector<std::string>& vocabulary() const { return vocabulary_; }

  // The best phrase and those that come close to it. None for noise.
  std::vector<std::string> recognise(std::span<const std::int16_t> utterance);

 private:
  class Decoder;

  std::vector<std::string> vocabulary_;
  std::vector<Pronunciations> pronunciations_;  // of each phrase
  std::vector<std::unique_ptr<Decoder>> decoders_;
  std::unique_ptr<Decoder> silence_;
};

}  // namespace rilobix
