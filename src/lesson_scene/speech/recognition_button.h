#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// Makes the button on its object open the speech prompt, whose reply goes to "Main Camera".
class AndroidRecognition : public Component {
 public:
  static void describe(Type<AndroidRecognition>& type);

  void SpeechRecognizer();

 private:
  void on_start() override;
};

}  // namespace rilobix
