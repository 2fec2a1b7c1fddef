#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace rilobix {

class Button;
class Player;
class Texture;

// What the target of a navigation button follows from.
struct ButtonPlace {
  std::string scene;  // the active one
  std::string parent;
  std::string button;
  std::string target;  // as set so far
};

struct Destination {
  std::string scene;
  bool leaves_lesson = false;  // so that the resume step goes back to 0

  bool operator==(const Destination&) const = default;
};

Destination destination_of(const ButtonPlace& place);

// A button that makes its target the learner's resume point and opens it behind the loading overlay. It works
// once each time it is enabled.
class loadscene : public Component {
 public:
  void Init();
  void FindSceneName();
  void TaskOnClick();
  void load(std::string scene);

  Ref<Player> user;
  Ref<Button> button;
  Ref<Object> Loading;
  std::string sceneName;
  std::function<void()> onLoadSceneCallback;

  // A tap on the button of any of them, with that button's object. It is raised after the button's own
  // listener, which Init() sets in place of all others, however late the button started; those who follow
  // such a button listen here.
  static Event<Ref<Object>>& tapped();

  static void describe(Type<loadscene>& type);

 private:
  void on_enable() override { FindSceneName(); }
  void on_start() override { Init(); }

  bool clicked = false;
  bool leaves_lesson_ = false;
};

// Turns the children of a container, named like "Module (3)", into buttons to the module menus.
class SceneMenuManager : public Component {
 public:
  Ref<Object> loadingScreen;
  Ref<Object> buttonsContainer;
  std::shared_ptr<Texture> passedModuleIcon;
  std::shared_ptr<Texture> remainingModuleIcon;

  static void describe(Type<SceneMenuManager>& type);

 private:
  void on_create() override;
};

}  // namespace rilobix
