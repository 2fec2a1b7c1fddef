#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// Beside the stepper: has the camera, the mascots and the other characters follow its steps.
class StageHand : public Component {
 public:
  static void describe(Type<StageHand>& type);

  void on_create() override;

  Ref<Object> set;

 private:
  void follow(Object& step);

  bool has_cast_ = false;
};

}  // namespace rilobix
