#include "engine/audio/audio_state.h"

namespace rilobix {

AudioState& audio_state() { return Installed<AudioState>::current(); }

Mixer& mixer() { return audio_state().mixer; }

}  // namespace rilobix
