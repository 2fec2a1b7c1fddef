#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class Button;

// The two actions of a title page.
class MainMenuScript : public Component {
 public:
  // Opens the next scene in build order, without the overlay.
  void PlayGame();
  void QuitGame();

  static void describe(Type<MainMenuScript>& type);
};

// A button that loads the active scene anew, without the overlay.
class Restart : public Component {
 public:
  void TaskOnClick();

  Ref<Button> button;  // by default its own

  static void describe(Type<Restart>& type);

 private:
  void on_start() override;
};

// A button that asks the app to quit. On Android the back key does so too, and the screen stays awake.
class Quit : public Component {
 public:
  void TaskOnClick();

  Ref<Button> button;  // by default its own

  static void describe(Type<Quit>& type);

 private:
  void on_start() override;
};

// Sets the app's frame rate.
class RenderingManager : public Component {
 public:
  int targetFrameRate = 30;

  static void describe(Type<RenderingManager>& type);

 private:
  void on_create() override;
};

}  // namespace rilobix
