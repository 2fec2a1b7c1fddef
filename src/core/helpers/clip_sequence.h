#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"

namespace rilobix::Extensions {

// Gives each clip its length plus `delay` seconds of real time, whatever happens to the source meanwhile.
// Empty entries are passed over, and the task ends when the source is gone.
Task PlayAudiosSequentially(Ref<AudioSource> source, std::vector<std::shared_ptr<AudioClip>> clips,
                            double delay = 0);

}  // namespace rilobix::Extensions
