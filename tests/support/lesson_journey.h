#pragma once

#include <string>
#include <string_view>

#include "activities/lesson/activities_manager.h"
#include "support/course_journey.h"

namespace rilobix {

// A journey through a lesson of activities. A `step` is a part of an activity's name, such as "P3".
class LessonJourney : public CourseJourney {
 protected:
  // Opens the lesson on its start page, for a learner of that language.
  void open_lesson(const std::string& scene, const std::string& language = "fr-FR");
  // Opens the lesson, starts it, and goes to a step by its progress dot.
  void start_at(const std::string& scene, std::string_view step);

  // Until that step is the current one and its talk is over.
  void wait_for_step(std::string_view step);
  // Until the feedback that is playing has ended.
  void wait_for_feedback();

  static ActivitiesManager& manager() { return *ActivitiesManager::self(); }
  static Activity& activity() { return *manager().current_activity(); }
  static bool is_at(std::string_view step);
};

}  // namespace rilobix
