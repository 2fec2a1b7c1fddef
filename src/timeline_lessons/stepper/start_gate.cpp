#include "timeline_lessons/stepper/start_gate.h"

#include "core/learner/player.h"
#include "core/lesson/start_page.h"
#include "core/save/save_system.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

void StartGate::describe(Type<StartGate>& type) {
  type.field("stepper", &StartGate::stepper).operation("open", &StartGate::open);
}

void StartGate::on_start() {
  if (const auto page = object().get<StartPageHandler>()) page->Populate();
}

void StartGate::open() {
  if (const auto player = Player::self()) {
    player->currentLecon = scenes().active().name;
    // The stepper begins by reloading the profile, which would drop the play session that was just opened.
    SaveSystem::SavePlayerByName(*player);
  }
  object().set_active(false);
  stepper->set_enabled(true);
}

}  // namespace rilobix
