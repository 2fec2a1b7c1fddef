/*
 * When the default profile's name is taken, a routine begun at start waits, plays a clip and then
 * blinks a button.
 */
#include "core/save/resume_offer.h"

#include "core/helpers/blink.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"

namespace rilobix {

void ShowIfExist::describe(Type<ShowIfExist>& type) {
  type.field("Resume", &ShowIfExist::Resume)
      .field("ResumeBtn", &ShowIfExist::ResumeBtn)
      .field("PlayAfterSec", &ShowIfExist::PlayAfterSec);
}

void ShowIfExist::on_start() {
  const std::string name = Profile().playerName;
  log::info("{}", SaveSystem::save_file(name).string());
  // Also true for a copy that still waits to be written or that the disk refused.
  if (SaveSystem::is_taken(name)) start_routine(offer_resume());
}

Routine ShowIfExist::offer_resume() {
  static constexpr BlinkPattern kHalfSecondBlink{
      .switches = 6, .period = 0.5, .hold = 0.5, .starts_shown = true, .wait = real_seconds};
  co_await real_seconds(PlayAfterSec);
  if (Resume) log::info("play: {}", Resume->name);
  object().get<AudioSource>()->play(Resume);
  // Playing is not awaited, so this counts from the clip's start: with PlayAfterSec at 5, blinking
  // begins after about 6.5 seconds.
  co_await real_seconds(1.5);
  co_await blink(ResumeBtn, kHalfSecondBlink);
}

}  // namespace rilobix
