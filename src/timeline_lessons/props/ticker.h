#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace rilobix {

// Raises its event at regular intervals while it is enabled.
class Ticker : public Component {
 public:
  static void describe(Type<Ticker>& type);

  void on_enable() override;
  void on_disable() override { cancel_calls(); }

  double period = 1;  // seconds of game time
  Event<> ticked;
};

}  // namespace rilobix
