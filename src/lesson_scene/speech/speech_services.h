#pragma once

#include <string>

#include "engine/device/java.h"

namespace rilobix {

inline constexpr int kSpeechAlternatives = 7;

// Shows the speech prompt, which listens for French. The object of that name gets "onActivityResult" with the
// alternatives, unless the learner closes the prompt.
void open_speech_prompt(const std::string& receiver, int max_results = kSpeechAlternatives);

// The on-device recogniser. After a start, the object that it was made for gets "OnResult" with the
// alternatives or "OnError" with a code.
class SpeechRecognizer {
 public:
  explicit SpeechRecognizer(const std::string& receiver);
  // As the lessons use it: one reply for each start, in French.
  static SpeechRecognizer for_french_answers(const std::string& receiver);

  void set_continuous(bool continuous) const { handle_.call("setContinuousListening", {continuous}); }
  void set_language(const std::string& tag) const { handle_.call("setLanguage", {tag}); }
  void set_max_results(int count) const { handle_.call("setMaxResults", {count}); }

  void start_listening() const { handle_.call("startListening"); }
  // What was said until now is still answered.
  void stop_listening() const { handle_.call("stopListening"); }
  // Stops without a reply.
  void cancel() const { handle_.call("cancel"); }

 private:
  JavaObject handle_;
};

}  // namespace rilobix
