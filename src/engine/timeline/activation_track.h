#pragma once

#include "engine/timeline/track.h"

namespace rilobix {

// Keeps its bound object active while one of its clips plays, and inactive otherwise.
class ActivationTrack : public TrackOf<TimelineClip> {
 public:
  static void describe(Type<ActivationTrack>& type);

  // The object stays active from the start of the last clip on, past the end of the timeline.
  bool keep_active = false;

  std::unique_ptr<TrackMixer> create_mixer(Director& director) override;
};

}  // namespace rilobix
