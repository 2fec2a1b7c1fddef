#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class NextScript;

// The start page of a timeline lesson. The stepper stays disabled behind it until `open`.
class StartGate : public Component {
 public:
  static void describe(Type<StartGate>& type);

  void open();

  void on_start() override;

  Ref<NextScript> stepper;
};

}  // namespace rilobix
