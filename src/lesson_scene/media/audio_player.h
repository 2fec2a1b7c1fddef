#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"

// Plays clips one after another with a short pause, in real time, so that it goes on while the game is
// paused.
namespace rilobix::AudioPlayer {

using Clips = std::vector<std::shared_ptr<AudioClip>>;

// Waits for each clip to stop. An empty entry costs only the pause.
Routine playSequentially(Ref<AudioSource> source, Clips clips);
// Waits each clip's full length, whatever happens to the source. Fails at an empty entry.
Task playSequentiallyAsync(Ref<AudioSource> source, Clips clips);

void StopAllAudio();

}  // namespace rilobix::AudioPlayer
