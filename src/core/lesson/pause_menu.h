#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class Button;
class LessonDriver;
class Slider;
class Texture;

// From a slider's value, 0 to 1.
float decibels_of(float volume);
// Which of the four pictures of the sound button stands for this volume.
int sound_level(float decibels);

// The pause overlay of a lesson of either generation.
class PauseMenuScript : public Component {
 public:
  static void describe(Type<PauseMenuScript>& type);
  // The newest one, shown or not.
  static Ref<PauseMenuScript> self();
  static bool isPaused();

  void TogglePause(bool paused);
  void ToggleSound();
  void SetVolume(float volume);
  void CheckSound();
  // Only swaps the picture of the button that was just pressed.
  void ToggleSubtitles();

  std::shared_ptr<Texture> sound0, sound1, sound2, sound3;
  bool soundIsOn = true;
  bool subtitleIsOn = true;
  Ref<Button> dicoButton;
  Ref<LessonDriver> CanvasAll;  // by default the current driver
  Ref<Slider> volume_slider;

 private:
  void on_create() override;
  void on_enable() override { CheckSound(); }

  bool paused_ = false;
};

// Sets the volume from a slider outside a lesson.
class OptionMenuScript : public Component {
 public:
  static void describe(Type<OptionMenuScript>& type);

  void SetVolume(float volume);
};

}  // namespace rilobix
