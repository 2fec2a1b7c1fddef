#pragma once

#include "engine/timeline/track.h"

namespace rilobix {

struct SignalClip : TimelineClip {
  static void describe(Type<SignalClip>& type);

  std::string signal;
};

// Raises the director's entry in `signals` when the time reaches a clip.
class SignalTrack : public TrackOf<SignalClip> {
 public:
  static void describe(Type<SignalTrack>& type);

  std::unique_ptr<TrackMixer> create_mixer(Director& director) override;
};

}  // namespace rilobix
