#include "support/lesson_journey.h"

#include <algorithm>

#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/text.h"
#include "engine/scene/assets.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/canvas.h"

namespace rilobix {

void LessonJourney::open_lesson(const std::string& scene, const std::string& language) {
  start(scene);
  if (LanguageSettings::actualLanguage()->name == language) return;
  Player::self()->languageApp = language;
  Player::self()->changeLangue();
  start(scene);
}

void LessonJourney::start_at(const std::string& scene, std::string_view step) {
  open_lesson(scene);
  tap("StartPage/Card/Start");
  int index = 0;
  while (!text::contains(manager().step(index)->name(), step)) ++index;
  tap(fmt::format("dot {}", index));
  wait_for_step(step);
}

bool LessonJourney::is_at(std::string_view step) {
  return activity().active_and_enabled() && text::contains(activity().name(), step);
}

void LessonJourney::wait_for_step(std::string_view step) {
  wait_until(step, [&] { return is_at(step) && !activity().director->is_playing(); });
  frames(2);
}

void LessonJourney::wait_for_feedback() {
  const Ref<RayCaster> input = manager().activitiesCanvasRaycaster;
  wait_until("the end of the feedback", [&] { return !input || input->enabled(); });
}

int LessonJourney::times_heard(std::string_view part) {
  return static_cast<int>(std::ranges::count_if(
      mixer().played(), [&](const std::string& clip) { return text::contains(clip, part); }));
}

std::string LessonJourney::saved_counts(std::string_view scene, std::string_view step) {
  const SceneName name = SceneName::of(scene);
  const auto lesson = SaveSystem::LoadDataByName("")->find_lesson(name.module, name.lesson);
  if (!lesson) return "";
  for (const auto& question : lesson->evals) {
    if (text::contains(question->QuestionId, step))
      return fmt::format("{}/{}", question->reponseCorrect, question->reponseFausse);
  }
  return "";
}

}  // namespace rilobix
