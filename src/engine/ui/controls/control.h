#pragma once

#include "engine/scene/event.h"
#include "engine/ui/events/listeners.h"
#include "engine/ui/graphics/graphic.h"

namespace rilobix {

// What a control's target graphic is multiplied by in each state.
struct ControlColors {
  static void describe(Type<ControlColors>& type);

  Color normal = kWhite;
  Color highlighted{0.95f, 0.95f, 0.95f, 1};
  Color pressed{0.8f, 0.8f, 0.8f, 1};
  Color selected = kWhite;
  Color disabled{0.8f, 0.8f, 0.8f, 0.5f};
};

// The base of everything that the learner works: it can be selected, disabled, and shows its state as a tint.
class Control : public Component, public PressListener, public HoverListener, public KeyboardListener {
 public:
  static void describe(Type<Control>& type);

  // A control that is not interactable still stops the pointer.
  bool interactable = true;
  ControlColors colors;

  // By default the graphic on the control's own object.
  Ref<Graphic> target_graphic() const { return target_graphic_ ? target_graphic_ : object().get<Graphic>(); }
  void set_target_graphic(Ref<Graphic> graphic);

  // Active, enabled and interactable, and so is every canvas group above it.
  bool usable() const;
  // Whether a press in its middle would land on it.
  bool reachable() const;
  Color tint(bool groups_interactable) const;

  // The nearest usable and reachable control in that direction, if any.
  Ref<Control> control_below() const { return nearest_control({0, -1}); }
  Ref<Control> control_above() const { return nearest_control({0, 1}); }

  void on_disable() override;
  void on_pointer_down(PointerEvent&) override { pressed_ = true; }
  void on_pointer_up(PointerEvent&) override { pressed_ = false; }
  void on_pointer_enter(PointerEvent&) override { hovered_ = true; }
  void on_pointer_exit(PointerEvent&) override { hovered_ = false; }

 private:
  Ref<Control> nearest_control(Vec2 direction) const;

  Ref<Graphic> target_graphic_;
  bool pressed_ = false;
  bool hovered_ = false;
};

// A control that does one thing when it is clicked, or when Enter is pressed while it is selected.
class ClickControl : public Control, public ClickListener {
 public:
  // As the learner would: nothing happens unless the control is usable.
  void click();

  void on_click(PointerEvent&) override { click(); }
  void on_key(const InputEvent& event) override;

 private:
  virtual void act() = 0;
};

}  // namespace rilobix
