/*
 * Works out which scene a navigation button leads to and, on a tap, stores that scene as the
 * learner's resume point before the loading overlay opens it. The rules sit in destination_of(),
 * which depends on names alone. FindSceneName() feeds it the active scene and the object's names
 * and writes the result back into sceneName, which TaskOnClick() reads later. SceneMenuManager
 * puts such loaders on the children of a container, presets their target and runs Init() itself.
 */
#include "core/navigation/load_scene.h"

#include "core/core_state.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/navigation/loading_overlay.h"
#include "core/persistent/persistent_layer.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {
namespace {

// A missing learner, a position past the end and an empty entry all count as not passed.
bool has_passed(const Ref<Player>& learner, int position) {
  return learner && position < std::ssize(learner->modules) && learner->modules[position] &&
         learner->modules[position]->score > 0;
}

}  // namespace

// The order of the tests matters, as the first match wins. A target without "_MenuScene" stands as
// given unless the button is a menu button, while one with it may still be replaced by the lesson
// or exit rules at the end.
Destination destination_of(const ButtonPlace& place) {
  const SceneName here = SceneName::of(place.scene);
  const bool in_welcome = here.module == kWelcomeModule;
  if (place.target.empty()) {
    if (place.button == "Menu") return {kModulesMenuScene};
    if (text::contains_ignoring_case(place.scene, "menuscene")) return {place.parent};
  } else if (text::contains_ignoring_case(place.button, "menubutton")) {
    if (!is_lesson_scene(place.scene) && !text::contains_ignoring_case(place.scene, "alphbet"))
      return {place.target};
    // In the welcome module the way out leads to the same scene again, from step 0.
    return {in_welcome ? place.scene : here.module_menu(), true};
  } else if (!text::contains(place.target, "_MenuScene")) {
    return {place.target};
  }
  static const Regex lesson_id(R"(L\d{1,2})");
  // With module "M3", the button "L4" leads to "M3_L4". The button's whole name is appended, not
  // just the part that matched.
  if (lesson_id.found_in(place.button)) return {here.module + "_" + place.button};
  if (is_lesson_scene(place.scene)) return {in_welcome ? kModulesMenuScene : here.module_menu(), true};
  return {place.target};
}

void loadscene::describe(Type<loadscene>& type) {
  type.field("user", &loadscene::user)
      .field("button", &loadscene::button)
      .field("Loading", &loadscene::Loading)
      .field("sceneName", &loadscene::sceneName)
      .operation("Init", &loadscene::Init)
      .operation("FindSceneName", &loadscene::FindSceneName)
      .operation("TaskOnClick", &loadscene::TaskOnClick)
      .operation("load", &loadscene::load);
}

void loadscene::Init() {
  // The overlay of the persistent layer takes precedence over a Loading that was set before;
  // without one, the earlier value stays.
  if (const auto layer = BackgroundProcessesesManager::instance()) {
    if (const auto overlay = layer->object().in_children<LoadingScreenBarSystem>(Inactive::include))
      Loading = overlay->object();
  }
  FindSceneName();
  if (!button) button = object().get<Button>();
  if (!button) return;
  // set() drops earlier listeners, so a second Init() does not make one tap count twice. It has to
  // come before add(), or it would remove the tapped() listener as well.
  button->clicked.set(*this, [this] { TaskOnClick(); });
  button->clicked.add(*this, [this] { tapped().raise(button->object()); });
}

Event<Ref<Object>>& loadscene::tapped() { return core_state().menu_button_tapped; }

void loadscene::FindSceneName() {
  clicked = false;
  if (!user) user = Player::self();
  const Ref<Object> parent = object().parent();
  const Destination destination =
      destination_of({scenes().active().name, parent ? parent->name() : "", name(), sceneName});
  sceneName = destination.scene;
  // The flag is only ever raised. On a later pass the target is the earlier result, which may be
  // returned as a plain target without the flag, and the reset of the step would be lost.
  leaves_lesson_ = leaves_lesson_ || destination.leaves_lesson;
}

void loadscene::TaskOnClick() {
  if (sceneName.empty()) return log::info("Il faut SOIT le nom du scene");
  if (clicked) return;
  // An "Opening" scene is loaded but does not become the resume point.
  if (user && !text::contains(sceneName, "Opening")) {
    // Not sooner: a learner who merely sees the button, in the pause menu, keeps the step.
    if (leaves_lesson_) user->currentTimeline = 0;
    user->currentLecon = sceneName;
    // Saved after both fields are set, so that scene and step go into the save together.
    SaveSystem::SavePlayer();
  }
  load(sceneName);
  clicked = true;
}

void loadscene::load(std::string scene) {
  const auto overlay = Loading ? Loading->get<LoadingScreenBarSystem>() : LoadingScreenBarSystem::self();
  overlay->loadingScreen2(scene, onLoadSceneCallback);
}

void SceneMenuManager::describe(Type<SceneMenuManager>& type) {
  type.field("loadingScreen", &SceneMenuManager::loadingScreen)
      .field("buttonsContainer", &SceneMenuManager::buttonsContainer)
      .field("passedModuleIcon", &SceneMenuManager::passedModuleIcon)
      .field("remainingModuleIcon", &SceneMenuManager::remainingModuleIcon);
}

void SceneMenuManager::on_create() {
  for (const Ref<Object>& child : buttonsContainer->children()) {
    Image& image = child->get_or_add<Image>();
    child->get_or_add<Button>();
    loadscene& loader = child->get_or_add<loadscene>();
    // The first child, at index 0, gets its icon from modules[1].
    image.sprite =
        has_passed(loader.user, child->sibling_index() + 1) ? passedModuleIcon : remainingModuleIcon;

    const std::string& title = child->name();
    const std::size_t bracket = title.find('(');
    // "Module (3)" leaves "3)", then "3", which makes the module "M3". A name without a bracket is
    // used whole.
    const std::string number = bracket == std::string::npos ? title : title.substr(bracket + 1);
    loader.Loading = loadingScreen;
    loader.sceneName = SceneName{"M" + text::replace(number, ")", "")}.module_menu();
    // Comes after the target is set, because Init() resolves sceneName and stores the outcome in
    // it.
    loader.Init();
  }
}

}  // namespace rilobix
