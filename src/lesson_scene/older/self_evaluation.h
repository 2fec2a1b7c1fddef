#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Label;
class Player;

// Counts the learner's opinion of a step into the module's record. The smileys are named "GoodButton" and
// "BadButton", and the object three levels above them names the question.
class Auto_Eval : public Component {
 public:
  static void describe(Type<Auto_Eval>& type);

  // Goes on to the next step, whichever control was clicked.
  void clickSmiley();
  void Begin();
  // The name of the control that was clicked.
  std::string repondre() const;

  std::vector<Ref<Object>> lessonsButtons;
  int badFeedBack = 0;    // unless 0, Begin shows the buttons
  std::string nomModule;  // by default the scene's
  Ref<Label> questionFeedBack;
  Ref<Object> parent;  // the question of the last click
  Ref<Player> user;

 private:
  void count(bool good);
};

}  // namespace rilobix
