#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

// The alphabet's buttons are sprites with colliders, not widgets of a canvas.
namespace rilobix {

class AudioClip;
class Texture;
class WritingHandler;

// Where the main camera sees the pointer.
Vec2 pointer_in_world();
// To its end, whatever becomes of the scene. Without a clip nothing plays.
void play_once(const std::shared_ptr<AudioClip>& clip);

class AlphabetButton : public Component {
 public:
  void press();
  void let_go(bool show_normal_icon);

  std::shared_ptr<Texture> normalIcon, hoverIcon;
  std::shared_ptr<AudioClip> clickReleaseSFx;
  bool resetIconOnRelease = true;
  // The operation that a release calls, and its argument: by default this button's object.
  std::string message;
  Ref<Object> messageObject;

  static void describe(Type<AlphabetButton>& type);

 private:
  void on_create() override;
  void show(const std::shared_ptr<Texture>& icon) const;
};

// Presses the button under the pointer, and on release sends its message to eventOb.
class InputsHandler : public Component {
 public:
  Ref<Object> eventOb;  // by default this object
  std::string escapeEventName;

  static void describe(Type<InputsHandler>& type);

 private:
  void on_start() override;
  void on_frame() override;
  void release();

  Ref<AlphabetButton> lastClickedBtn;
  bool mouseClickStarted = false;
};

// What the buttons do.
class Events : public Component {
 public:
  void LoadTheNextLetter();
  void LoadThePreviousLetter();
  void EraseLetter();
  void CloseWinDialog();
  // For a button named like "C-2": the letter's index follows the "-".
  void LoadLetter(Ref<Object> ob);
  void LoadAlphabetMenu();

  // The other scene: in the alphabet menu the tracing scene, and there the menu.
  std::string AlphabetMenu = "M00_L01";

  static void describe(Type<Events>& type);

 private:
  void on_start() override;

  Ref<WritingHandler> writingHandler;
};

// Places and scales its object by fractions of the screen.
class Responsive : public Component {
 public:
  enum class ScaleType { PERCENTAGE, ASPECT_RATIO };
  enum class ResponsiveMode { AWAKE, UPDATE };

  ScaleType scaleType = ScaleType::ASPECT_RATIO;
  ResponsiveMode responsiveMode = ResponsiveMode::AWAKE;
  float xposfrac = 0.5f, yposfrac = 0.5f;
  float xscalefrac = 0.1f, yscalefrac = 0.1f;
  float aspectfrac = 1;
  bool doScale = true, doTranslate = true, isEnabled = true;

  static void describe(Type<Responsive>& type);

 private:
  // Not at creation, when the camera may not be enabled yet.
  void on_start() override { apply(); }
  void on_frame() override;
  void apply() const;
};

}  // namespace rilobix
