#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace rilobix {

// Animator bools. Each plays its gesture once, and must be cleared before it can play again.
inline constexpr const char* kThumbsUp = "StandingThumbsUp";
inline constexpr const char* kShakeHead = "Shaking Head No";

// "Rilo", "Bix", or empty for a clip that names neither.
std::string_view speaker_of(std::string_view clip_name);

// Clears both bools on the animators on and below `root`.
void forget_gestures(const Ref<Object>& root);

}  // namespace rilobix
