#pragma once

#include <string>

#include "engine/scene/component.h"

namespace rilobix {

class InputField;
class Label;

// Shows in words a number that is drawn, or that the learner types.
class Nombre2Lettres : public Component {
 public:
  // With "," or "." before the decimals. What is no number leaves the words empty.
  void NbToLettres(const std::string& txt);
  // Mostly below a hundred, where French is hardest.
  void GenerateNb(Ref<InputField> txt);
  // What is no number counts as 0.
  void AfficheNb(const std::string& chifTxt, InputField& txt);

  Ref<Label> Letters;

  static void describe(Type<Nombre2Lettres>& type);
};

}  // namespace rilobix
