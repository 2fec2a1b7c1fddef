#pragma once

#include "engine/timeline/track.h"

namespace rilobix {

// Plays clips on the animator of its bound object, over the pose of that animator's controller. An animation
// shorter than its clip loops.
class AnimationTrack : public TrackOf<AssetClip> {
 public:
  static void describe(Type<AnimationTrack>& type);

  // The clips move the object from where it stands, instead of placing it.
  bool scene_offsets = false;

  std::unique_ptr<TrackMixer> create_mixer(Director& director) override;
};

}  // namespace rilobix
