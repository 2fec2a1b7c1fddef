/*
 * A click control whose action is to raise an event; the base class decides whether a click
 * counts.
 */
#pragma once

#include "engine/ui/controls/control.h"

namespace rilobix {

// Raises `clicked`.
class Button : public ClickControl {
 public:
  static void describe(Type<Button>& type);

  Event<> clicked;

 private:
  void act() override { clicked.raise(); }
};

}  // namespace rilobix
