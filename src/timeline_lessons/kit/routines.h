#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/helpers/blink.h"
#include "engine/audio/audio_source.h"

namespace rilobix {

using Clip = std::shared_ptr<AudioClip>;
using Clips = std::vector<Clip>;

// The silences of a sequence of clips, in seconds.
struct Pacing {
  bool waits_for_silence = false;
  double first = 0.1;
  double between = 0.1;  // also after the last
  Wait (*wait)(double seconds) = game_seconds;
};

inline constexpr Pacing kClosingPraisePacing{.first = 0.8, .between = 0.8};

// Empty entries are passed over, and so is everything without a source. Two sequences on one source cut into
// each other.
Routine playSequentially(Ref<AudioSource> source, Clips clips, Pacing pacing = {},
                         std::function<void()> on_last_clip = {});

// Until the source has nothing more to say.
Wait silence_of(Ref<AudioSource> source);

// The exercises' blink of a button: after `delay` seconds its image goes off and on three times, a fifth of a
// second apart and a fifth of a second after the delay, then `hold` seconds pass.
constexpr BlinkPattern fifth_second_blink(double delay, double hold) {
  return {.lead = delay + 0.2, .period = 0.2, .hold = hold};
}

// The samples of the clips one after another, taken as mono at 44100 Hz. Null when there are none.
Clip Combine(const Clips& clips);

}  // namespace rilobix
