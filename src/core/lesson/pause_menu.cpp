/*
 * Pauses and resumes the lesson and controls the master volume, which the mixer holds in decibels.
 * In PauseMenuScript each volume change ends in CheckSound, which reads the mixer back and redraws
 * the slider and the sound picture from it. OptionMenuScript sets the same volume but redraws
 * nothing.
 */
#include "core/lesson/pause_menu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/lesson/lesson_driver.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {

float decibels_of(float volume) {
  // A volume of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Zero is caught first because
  // its logarithm is minus infinity, and very small values stop at kSilentDecibels.
  return volume > 0 ? std::max(20 * std::log10(volume), Mixer::kSilentDecibels) : Mixer::kSilentDecibels;
}

int sound_level(float decibels) {
  // -20 dB gives 1, -6 dB gives 2 and 0 dB gives 3. The limits themselves differ: -60 belongs to
  // the level below it, -10 and -3.5 to the level above.
  if (decibels <= -60) return 0;
  if (decibels < -10) return 1;
  return decibels < -3.5f ? 2 : 3;
}

void PauseMenuScript::describe(Type<PauseMenuScript>& type) {
  type.field("sound0", &PauseMenuScript::sound0)
      .field("sound1", &PauseMenuScript::sound1)
      .field("sound2", &PauseMenuScript::sound2)
      .field("sound3", &PauseMenuScript::sound3)
      .field("subtitleIsOn", &PauseMenuScript::subtitleIsOn)
      .field("dicoButton", &PauseMenuScript::dicoButton)
      .field("CanvasAll", &PauseMenuScript::CanvasAll)
      .field("volume_slider", &PauseMenuScript::volume_slider)
      .operation("TogglePause", &PauseMenuScript::TogglePause)
      .operation("ToggleSound", &PauseMenuScript::ToggleSound)
      .operation("SetVolume", &PauseMenuScript::SetVolume)
      .operation("CheckSound", &PauseMenuScript::CheckSound)
      .operation("ToggleSubtitles", &PauseMenuScript::ToggleSubtitles);
}

Ref<PauseMenuScript> PauseMenuScript::self() { return kept_or_first<PauseMenuScript>(Inactive::include); }

bool PauseMenuScript::isPaused() { return self() && self()->paused_; }

void PauseMenuScript::on_create() {
  // The exchange puts this menu in the slot first, so the slot no longer refers to the older menu
  // when that one is destroyed.
  const auto older = std::exchange(kept_instance<PauseMenuScript>(), this);
  if (older && older != this) older->destroy_now();
}

void PauseMenuScript::TogglePause(bool paused) {
  // The flag changes even without a driver, so isPaused() follows the menu and not the lesson.
  paused_ = paused;
  if (const auto driver = CanvasAll ? CanvasAll : LessonDriver::current())
    paused ? driver->pause() : driver->resume();
}

void PauseMenuScript::ToggleSound() {
  // Turning the sound back on gives 0 dB, whatever the slider held before.
  mixer().set_master_volume(soundIsOn ? Mixer::kSilentDecibels : 0);
  soundIsOn = !soundIsOn;
  CheckSound();
}

void PauseMenuScript::SetVolume(float volume) {
  mixer().set_master_volume(decibels_of(volume));
  CheckSound();
}

void PauseMenuScript::CheckSound() {
  const float decibels = mixer().master_volume();
  log::info("{:g}", decibels);
  // This inverts decibels_of: -20 dB puts the slider at 0.1.
  if (volume_slider) volume_slider->set_value_silently(std::pow(10.0f, decibels / 20));
  if (const auto icon = find_object("SoundButton/Image"))
    icon->get<Image>()->sprite = std::array{sound0, sound1, sound2, sound3}[sound_level(decibels)];
}

void PauseMenuScript::ToggleSubtitles() {
  const auto pressed = ui_events().selected();
  if (const auto button = pressed ? pressed->get<Button>() : nullptr) {
    // subtitleIsOn still has its old value here, so switching subtitles off loads
    // ButtonNoSubtitle.
    button->target_graphic().as<Image>()->sprite = assets().load<Texture>(
        subtitleIsOn ? "Images/Buttons/ButtonNoSubtitle" : "Images/Buttons/ButtonSubtitle");
  }
  subtitleIsOn = !subtitleIsOn;
}

void OptionMenuScript::describe(Type<OptionMenuScript>& type) {
  type.operation("SetVolume", &OptionMenuScript::SetVolume);
}

void OptionMenuScript::SetVolume(float volume) { mixer().set_master_volume(decibels_of(volume)); }

}  // namespace rilobix
