#pragma once

#include <string>
#include <vector>

#include "core/helpers/blink.h"
#include "engine/scene/component.h"

namespace rilobix {

// The step buttons' blink of the timeline lessons: off and on three times, a quarter of a second apart and a
// quarter of a second after the start, then a second and a quarter more.
inline constexpr BlinkPattern kQuarterSecondBlink{.lead = 0.25, .period = 0.25, .hold = 1.25};

// What runs a lesson, of either generation, as the components that both generations share see it.
class LessonDriver : public Component {
 public:
  enum class Generation { activities, timeline };

  // The driver of the lesson being played; missing outside a lesson.
  static Ref<LessonDriver> current();
  // The same, but only that of a timeline lesson.
  static Ref<LessonDriver> stepper();
  // Of the current driver's current step; empty without one.
  static std::string step_name();
  // Blinks the image of a timeline lesson's button, and leaves it on, also when cut short. A button that is
  // missing or has no image is passed over.
  static Routine blink_button(Ref<Object> button, BlinkPattern pattern = kQuarterSecondBlink);

  virtual Generation generation() const = 0;

  // The objects under "Tasks" that are played in turn.
  virtual int step_count() const = 0;
  virtual int current_step_index() const = 0;
  // Missing when the index is out of range.
  virtual Ref<Object> step(int index) const = 0;
  Ref<Object> current_step() const { return step(current_step_index()); }
  std::vector<Ref<Object>> steps() const;

  virtual void pause() = 0;
  virtual void pause_without_menu() = 0;
  virtual void resume() = 0;
  // As the next button does.
  virtual void next_step() = 0;

  // Only a timeline lesson has these: its set-up, which its scene may ask for again, and its step buttons.
  virtual void set_up() {}
  virtual Ref<Object> next_button() const { return nullptr; }
  virtual Ref<Object> previous_button() const { return nullptr; }
  // Also its own: stops the step's timeline and voice, while the game time goes on.
  virtual void hold_step() {}
};

}  // namespace rilobix
