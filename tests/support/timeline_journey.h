#pragma once

#include <string>
#include <string_view>

#include "support/course_journey.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

// A journey through a timeline lesson. A `step` is a part of a step's name, such as "P3".
class TimelineJourney : public CourseJourney {
 protected:
  // Opens the lesson alone and presses its start button, for a learner who had stopped at that step.
  void resume_at(const std::string& scene, int step_index, const std::string& language = "fr-FR");
  void start_lesson();
  // Until that step is the current one and its timeline has stopped or is held.
  void wait_for_step(std::string_view step);
  void go_on_to(std::string_view step);

  static NextScript& stepper() { return *NextScript::self(); }
  static bool is_at(std::string_view step);
};

}  // namespace rilobix
