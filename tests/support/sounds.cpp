/*
 * Makes sounds by calculation, so that tests need no audio files.
 */
#include "support/sounds.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace rilobix {

Sound tone(double hertz, double seconds, int rate) {
  // Rounded to the nearest whole sample.
  Sound sound{.samples = std::vector<float>(std::lround(seconds * rate)), .rate = rate};
  for (std::size_t index = 0; index < sound.samples.size(); ++index) {
    sound.samples[index] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz * index / rate));
  }
  return sound;
}

std::shared_ptr<AudioClip> silent_clip(std::string name, double seconds) {
  // The sine of 0 Hz is 0 throughout, and 2 s take just 2000 samples.
  return AudioClip::from_sound(std::move(name), tone(0, seconds, 1000));
}

}  // namespace rilobix
