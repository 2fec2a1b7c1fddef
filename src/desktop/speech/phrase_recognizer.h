#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "desktop/speech/speech_model.h"

namespace rilobix {

inline constexpr int kSpeechRate = 16000;

// Tells which of a list of phrases was said. Every call is slow; use it from one thread that is not the main
// one.
class PhraseRecognizer {
 public:
  // Throws when the model does not load.
  explicit PhraseRecognizer(SpeechModel model);
  ~PhraseRecognizer();

  void set_vocabulary(const std::vector<std::string>& phrases);

  // The best phrase and those that come close to it. None for noise, or when it is told to stop.
  std::vector<std::string> recognise(std::span<const std::int16_t> utterance, const std::stop_token& stop);

 private:
  class Decoder;

  SpeechModel model_;
  std::unique_ptr<Decoder> decoder_;
  std::unique_ptr<Decoder> silence_decoder_;  // runs beside the other one
  // Decoder words and phrases share their numbers.
  std::vector<std::string> known_phrases_;
  std::vector<int> vocabulary_;
};

}  // namespace rilobix
