#pragma once

#include <string>

#include "engine/scene/component.h"

namespace rilobix {

class AudioSource;

inline constexpr const char* kChooseALanguagePrompt = "audio_Rec_Intro_";

// Plays the clip at that path, and takes it off the source half a second after it has ended.
Routine play_prompt(Ref<AudioSource> source, std::string clip_path);

}  // namespace rilobix
