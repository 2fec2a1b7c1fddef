/*
 * Opens the speech prompt when the button on the same object is clicked, or when the
 * SpeechRecognizer operation is called. The object needs a Button by the time on_start runs.
 */
#include "lesson_scene/speech/recognition_button.h"

#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "lesson_scene/speech/speech_services.h"

namespace rilobix {

void AndroidRecognition::describe(Type<AndroidRecognition>& type) {
  type.operation("SpeechRecognizer", &AndroidRecognition::SpeechRecognizer);
}

void AndroidRecognition::on_start() {
  object().get<Button>()->clicked.add(*this, [this] { SpeechRecognizer(); });
}

// Asks for 3 alternatives instead of the default 7.
void AndroidRecognition::SpeechRecognizer() { open_speech_prompt("Main Camera", 3); }

}  // namespace rilobix
