/*
 * Takes a learner into a lesson and on to one of its steps, then waits by polling the current
 * activity while frames run. start_at joins the other helpers: it opens the lesson, leaves the
 * start page, taps a progress dot and waits for the step to settle.
 */
#include "support/lesson_journey.h"

#include "core/learner/player.h"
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
  // The first start made the player and the language in force available; the scene is started
  // again so that it is built after the change.
  start(scene);
}

void LessonJourney::start_at(const std::string& scene, std::string_view step) {
  open_lesson(scene);
  tap("StartPage/Card/Start");
  // The index counts from 0 and is also the number in the dot's name. The first step whose name
  // contains `step` is taken.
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
  // A raycaster that no longer exists also ends the wait.
  wait_until("the end of the feedback", [&] { return !input || input->enabled(); });
}

}  // namespace rilobix
