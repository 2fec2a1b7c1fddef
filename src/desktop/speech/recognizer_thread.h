#pragma once

#include <optional>
#include <string>

#include "desktop/speech/hearing.h"
#include "desktop/speech/phrase_recognizer.h"
#include "engine/base/settings.h"
#include "engine/base/worker.h"

namespace rilobix {

// Recognises on a thread of its own, keeping the recogniser of the last vocabulary.
class RecognizerThread {
 public:
  // Runs `job` with a recogniser of that vocabulary.
  template <class Job>
  auto submit(Phrases vocabulary, Job job) {
    return worker_.submit([this, vocabulary = std::move(vocabulary), job = std::move(job)] {
      if (!recognizer_ || recognizer_->vocabulary() != vocabulary)
        recognizer_.emplace(SpeechModel(model_folder_), vocabulary);
      return job(*recognizer_);
    });
  }

 private:
  const std::string model_folder_ = setting("RILOBIX_SPEECH_MODEL");
  std::optional<PhraseRecognizer> recognizer_;
  Worker worker_;  // last, so that it ends first
};

}  // namespace rilobix
