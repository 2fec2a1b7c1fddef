/*
 * Shows the score of the active scene's lesson as filled stars. There is nothing to answer, so
 * Init fills the stars and reports the activity as finished straight away.
 */
#include "activities/questions/result.h"

#include <algorithm>

#include "activities/lesson/activities_manager.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {

void Result::describe(Type<Result>& type) {
  type.base<Activity>().field("starsContainer", &Result::starsContainer);
}

void Result::Init() {
  Activity::Init();
  if (!activitiesManager) return;
  Populate();
  OnFinished();
}

void Result::Populate() {
  const SceneName scene = SceneName::active();
  if (scene.lesson.empty() || !starsContainer || starsContainer->child_count() == 0) return;
  const auto player = Player::self();
  const auto lesson = player ? player->find_lesson(scene.module, scene.lesson) : nullptr;
  // A lesson that is not found scores 0. A score of 0.5 on three stars gives 1.5, and the stars
  // take 1, 0.5 and, clamped from -0.5, 0.
  float stars_left = (lesson ? lesson->ScoreLesson() : 0) * static_cast<float>(starsContainer->child_count());
  for (const Ref<Object>& star : starsContainer->children())
    star->child(0).get<Image>()->fill_amount = std::clamp(stars_left--, 0.0f, 1.0f);
  Activity::Populate();
}

}  // namespace rilobix
