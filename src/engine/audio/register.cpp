#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/microphone.h"
#include "engine/base/clock.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_audio(Registry& registry) {
  // The one system that also runs in the background.
  registry.add<AudioSource>().system(Phase::audio, [] {
    mixer().set_held(lifecycle().in_background());
    hold_microphones(lifecycle().in_background());
    mixer().advance(app_clock().real_delta());
  });
}

}  // namespace rilobix
