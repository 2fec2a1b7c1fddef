/*
 * Ties buttons and start-up to scene loads and to app-wide lifecycle settings. Restart and Quit
 * fall back to the button on their own object and start listening in on_start(), so a button set
 * in the scene has to be there by then.
 */
#include "core/navigation/scene_controls.h"

#include "core/navigation/platform_checker.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void MainMenuScript::describe(Type<MainMenuScript>& type) {
  type.operation("PlayGame", &MainMenuScript::PlayGame).operation("QuitGame", &MainMenuScript::QuitGame);
}

// With build index 3 active, this loads scene 4; it counts on a scene that follows in build order.
void MainMenuScript::PlayGame() { scenes().load(scenes().active().build_index + 1); }

void MainMenuScript::QuitGame() { lifecycle().request_quit(); }

void Restart::describe(Type<Restart>& type) {
  type.field("button", &Restart::button).operation("TaskOnClick", &Restart::TaskOnClick);
}

void Restart::on_start() {
  if (!button) button = object().get<Button>();
  // Added beside the listeners that the button already has, not in their place.
  button->clicked.add(*this, [this] { TaskOnClick(); });
}

void Restart::TaskOnClick() { scenes().load(scenes().active().name); }

void Quit::describe(Type<Quit>& type) {
  type.field("button", &Quit::button).operation("TaskOnClick", &Quit::TaskOnClick);
}

void Quit::on_start() {
  if (!button) button = object().get<Button>();
  button->clicked.add(*this, [this] { TaskOnClick(); });
  if (PlatformChecker::IsAndroid()) {
    // Both settings belong to the app, not to this button, so they do not end with its scene.
    lifecycle().keep_screen_awake = true;
    lifecycle().back_key_leaves_app = true;
  }
}

void Quit::TaskOnClick() { lifecycle().request_quit(); }

void RenderingManager::describe(Type<RenderingManager>& type) {
  type.field("targetFrameRate", &RenderingManager::targetFrameRate);
}

// Read once on creation; a later change of the field has no effect by itself.
void RenderingManager::on_create() { lifecycle().target_frame_rate = targetFrameRate; }

}  // namespace rilobix
