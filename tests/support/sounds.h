#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace rilobix {

// A mono sine wave at half of full scale.
Sound tone(double hertz, double seconds, int rate = 22050);

// Cheap, for tests that only care what plays and for how long.
std::shared_ptr<AudioClip> silent_clip(std::string name, double seconds);

}  // namespace rilobix
