/*
 * Works out where a learner goes after a lesson and stores where they resume. open_or_fall_back
 * touches the resume point only after a failed load, so one saved earlier stands when the scene
 * opens.
 */
#include "core/lesson/lesson_end.h"

#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/scene/scenes.h"

namespace rilobix {

std::string next_scene_of_module() {
  const std::string next = scenes().name_at(scenes().active().build_index + 1);
  // From "M1_L2", a following "M1_L3" is returned, while "M2_L1" gives an empty string.
  return SceneName::of(next).module == SceneName::active().module ? next : "";
}

void save_resume_point(const std::string& scene) {
  const auto player = Player::self();
  if (!player) return;
  player->currentLecon = scene;
  player->currentTimeline = 0;
  SaveSystem::SavePlayerByName(*player);
}

Task open_or_fall_back(std::string scene, std::string fallback) {
  const auto load = scenes().load_async(scene);
  co_await completion_of(load);
  if (!load->failed()) co_return;
  save_resume_point(fallback);
  scenes().load(fallback);
}

}  // namespace rilobix
