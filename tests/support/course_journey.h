#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/records/user_data.h"
#include "support/journey.h"

namespace rilobix {

// A journey with the steps that lead through the opening scene and the menus.
class CourseJourney : public Journey {
 protected:
  // On the second page of the opening scene: "en-GB", "es-ES", "ar-AL" or "ar-TU".
  void choose_language(std::string_view identifier);
  // From the opening scene to "M50_L1".
  void register_learner(std::string_view name, std::string_view language = "en-GB");
  // From the opening scene to wherever that learner resumes.
  void launch_learner(std::string_view name);
  // From "Modules_Menu".
  void open_module(std::string_view module_id);
  // From "Modules_Menu" or the lesson's module menu to its start page: "M1_L2".
  void go_to_lesson(std::string_view scene);

  // Writes a profile without progress, as if it had been registered earlier.
  static UserData store_learner(const std::string& name, const std::string& resume_scene = "Modules_Menu",
                                const std::string& language = "en-GB");
  // Starts the app with such a learner, and launches them into "Modules_Menu".
  void start_in_the_menu_as(const std::string& name, const std::string& language = "en-GB");
  // What the save file holds now; throws without one.
  static UserData saved(std::string_view name);
  // How many of the clips played so far have this in their names.
  static int times_heard(std::string_view part);
  // "right/wrong" of the step's question in the learner's save file; empty without a record.
  static std::string saved_counts(std::string_view scene, std::string_view step);

 private:
  void wait_to_leave(const std::string& scene);
};

}  // namespace rilobix
