#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class Button;

// Hides its object after a while, or sooner when `Close` is clicked. Shown again, the object stays.
class Desactive : public Component {
 public:
  float DesactiveAfterSeconds = 7;  // game time
  Ref<Button> Close;

  void TaskOnClick() { object().set_active(false); }

  void on_start() override;
  static void describe(Type<Desactive>& type);

 private:
  Routine hide_later();
};

}  // namespace rilobix
