/*
 * Drives two Java speech classes: a prompt that is set up and shown in one function, and a
 * recogniser whose handle is kept for repeated starts. Both are given the name of the object that
 * gets the reply.
 */
#include "lesson_scene/speech/speech_services.h"

#include "engine/base/log.h"
#include "engine/device/android.h"

namespace rilobix {

// The settings are made before promptSpeechInput shows the prompt. A log line follows each of
// them, so the last one logged tells how far the sequence came.
void open_speech_prompt(const std::string& receiver, int max_results) {
  const JavaObject prompt(android::kSpeechPromptClass);
  log::info("Call 1 Started");
  prompt.call("setReturnObject", {receiver});
  log::info("Return Object Set");
  prompt.call("setLanguage", {"fr_FR"});
  log::info("Language Set");
  prompt.call("setMaxResults", {max_results});
  log::info("Max Results Set");
  prompt.call("changeQuestion", {"Rilo and Bix are listening..."});
  log::info("Question Set");
  log::info("Call 2 Started");
  prompt.call("promptSpeechInput");
  log::info("Call End");
}

SpeechRecognizer::SpeechRecognizer(const std::string& receiver)
    : handle_(JavaObject::construct(android::kRecognizerClass, {receiver})) {}

// Configures the recogniser fully, so the caller only has to start it. The tag has a hyphen here
// and an underscore for the prompt, which is another Java class.
SpeechRecognizer SpeechRecognizer::for_french_answers(const std::string& receiver) {
  SpeechRecognizer recognizer(receiver);
  recognizer.set_continuous(false);
  recognizer.set_language("fr-FR");
  recognizer.set_max_results(kSpeechAlternatives);
  return recognizer;
}

}  // namespace rilobix
