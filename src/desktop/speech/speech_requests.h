#pragma once

#include <map>
#include <string>

#include "desktop/speech/speech_session.h"
#include "engine/scene/ref.h"

namespace rilobix {

struct Recognizer {
  SpeechRequest request;
  std::string language = "fr-FR";
};

struct SpeechInput {
  SpeechRequest prompt{.question = ""};
  // By the name of the object that gets the replies, which is also a handle's identity.
  std::map<std::string, Recognizer> recognizers;
  Ref<SpeechSession> session;
};

}  // namespace rilobix
