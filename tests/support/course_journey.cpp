/*
 * Drives the app through its screens as a learner would, so that tests can speak in whole steps.
 * Methods tap or fill in objects by name and, where a tap changes the scene, wait until the old
 * one is left, so calls must follow the order of the screens. Others write a profile or read one
 * back through SaveSystem, to prepare a journey or check its result.
 */
#include "support/course_journey.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {

// The list entry is named by the identifier's first two letters. Arabic needs a second tap, on the
// full identifier.
void CourseJourney::choose_language(std::string_view identifier) {
  tap(fmt::format("Items/{}", identifier.substr(0, 2)));
  if (identifier.starts_with("ar")) tap(identifier);
}

void CourseJourney::register_learner(std::string_view name, std::string_view language) {
  tap("Add");
  choose_language(language);
  fill_in("Name", name);
  tap("Register");
  wait_to_leave(kOpeningScene);
}

void CourseJourney::launch_learner(std::string_view name) {
  tap(fmt::format("Content/{}", name));
  tap("Continue");
  tap("Launch");
  wait_to_leave(kOpeningScene);
}

void CourseJourney::open_module(std::string_view module_id) {
  // The space after the id keeps M1 from matching a tile of M10.
  const auto is_its_tile = [&](Object& tile) {
    return tile.name().starts_with(fmt::format("{} ", module_id));
  };
  tap(*Extensions::FindChildByCondition(object("Shelf/Modules"), is_its_tile, false));
  tap("Open");
  wait_to_leave(kModulesMenuScene);
}

void CourseJourney::go_to_lesson(std::string_view scene) {
  const SceneName lesson = SceneName::of(scene);
  // From any scene but the modules menu, the lesson's own module menu must already be active.
  if (scenes().active().name == kModulesMenuScene) open_module(lesson.module);
  tap(lesson.lesson);
  wait_to_leave(lesson.module_menu());
}

UserData CourseJourney::store_learner(const std::string& name, const std::string& resume_scene,
                                      const std::string& language) {
  UserData learner;
  learner.playerName = name;
  learner.currentLecon = resume_scene;
  learner.languageApp = language;
  learner.fileName = "_2026-03-01_09-00-01";
  learner.sessions = {};
  learner.oldSessionsElements = {};
  learner.oldPlayerModulesAndLessonsAndQuestionsScores = {};
  SaveSystem::SaveUserData(learner);
  return learner;
}

// The profile is stored before the start so that its entry is there to tap.
void CourseJourney::start_in_the_menu_as(const std::string& name, const std::string& language) {
  store_learner(name, kModulesMenuScene, language);
  start();
  launch_learner(name);
}

UserData CourseJourney::saved(std::string_view name) {
  const auto stored = SaveSystem::LoadDataByName(name);
  if (!stored) throw Error("there is no profile \"{}\"", name);
  return *stored;
}

int CourseJourney::times_heard(std::string_view part) {
  return static_cast<int>(std::ranges::count_if(
      mixer().played(), [&](const std::string& clip) { return text::contains(clip, part); }));
}

// Gives correct/wrong for the first question whose id contains the step, such as "2/1", or an
// empty string if the lesson or question isn't found.
std::string CourseJourney::saved_counts(std::string_view scene, std::string_view step) {
  const SceneName name = SceneName::of(scene);
  const auto lesson = SaveSystem::LoadDataByName("")->find_lesson(name.module, name.lesson);
  if (!lesson) return "";
  for (const auto& question : lesson->evals) {
    if (text::contains(question->QuestionId, step))
      return fmt::format("{}/{}", question->reponseCorrect, question->reponseFausse);
  }
  return "";
}

// Waits for any other scene, not a particular one, so it ends at once if the given scene has
// already been left.
void CourseJourney::wait_to_leave(const std::string& scene) {
  wait_until(
      "the next scene", [&] { return scenes().active().name != scene; }, 2);
  frames();
}

}  // namespace rilobix
