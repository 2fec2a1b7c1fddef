#pragma once

#include <string>

#include "core/lesson/lesson_driver.h"
#include "engine/scene/scenes.h"

namespace rilobix {

// Stands for the driver of a timeline lesson whose steps are under "Tasks", and notes what it is asked.
class FakeStepper : public LessonDriver {
 public:
  Generation generation() const override { return Generation::timeline; }
  int step_count() const override { return find_object("Tasks")->child_count(); }
  int current_step_index() const override { return 0; }
  Ref<Object> step(int index) const override { return find_object("Tasks")->child(index); }
  Ref<Object> next_button() const override { return find_object("Next"); }

  void set_up() override { calls += "set_up "; }
  void pause() override { calls += "menu "; }
  void pause_without_menu() override { calls += "pause "; }
  void hold_step() override { calls += "hold "; }
  void resume() override { calls += "resume "; }
  void next_step() override { calls += "next "; }

  std::string calls;
};

}  // namespace rilobix
