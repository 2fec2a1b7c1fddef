#pragma once

#include "engine/timeline/track.h"

namespace rilobix {

// Plays sounds on the audio source of its bound object, or else on the nearest one at or above the director.
class AudioTrack : public TrackOf<AssetClip> {
 public:
  static void describe(Type<AudioTrack>& type);

  std::unique_ptr<TrackMixer> create_mixer(Director& director) override;
};

}  // namespace rilobix
