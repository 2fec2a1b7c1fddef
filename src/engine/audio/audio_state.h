#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/microphone.h"
#include "engine/audio/mixer.h"
#include "engine/base/state.h"

namespace rilobix {

// What the engine's sound keeps for one run of the app.
struct AudioState {
  static constexpr std::string_view kSubsystem = "audio";

  Mixer mixer;
  // The stand-in until the host installs its own, and the learner's voice in tests.
  SimulatedMicrophones simulated_microphones;
  std::unique_ptr<Microphones> installed_microphones;
  std::vector<MicrophoneStream*> open_streams;
  bool microphones_held = false;
};

AudioState& audio_state();

}  // namespace rilobix
