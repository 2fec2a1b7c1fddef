#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_audio(Registry& registry) {
  registry.add<AudioSource>().system(Phase::audio, [] { mixer().advance(app_clock().real_delta()); });
}

}  // namespace rilobix
