#pragma once

#include "engine/ui/controls/control.h"

namespace rilobix {

class Toggle;

// Of the toggles that name it, at most one is on.
class ToggleGroup : public Component {
 public:
  static void describe(Type<ToggleGroup>& type);

  // Whether a click on the toggle that is on switches it off.
  bool allow_none = false;

  std::vector<Ref<Toggle>> toggles() const;
  void switch_all_off();
};

// A control that each click switches on or off.
class Toggle : public ClickControl {
 public:
  static void describe(Type<Toggle>& type);

  Ref<Object> mark;  // active while the toggle is on
  Ref<ToggleGroup> group;
  Event<bool> changed;

  bool is_on() const { return on_; }
  void set_on(bool on);
  // Tells neither the listeners nor the group.
  void set_on_silently(bool on);

  void on_create() override { set_on_silently(on_); }

 private:
  void act() override;

  bool on_ = false;
};

}  // namespace rilobix
