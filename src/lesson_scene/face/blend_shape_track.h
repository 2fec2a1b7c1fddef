#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/timeline/track.h"
#include "lesson_scene/face/blend_shape_controller.h"

namespace rilobix {

// A clip's stored value, from 0 to 1, for the blend shape of that name.
struct BlendShapeKeyInfo {
  static void describe(Type<BlendShapeKeyInfo>& type);

  std::string BlendShapeName;
  float BlendShapeValue = 0;
};

// One expression of a face.
struct BlendShapeControlClip : TimelineClip {
  static void describe(Type<BlendShapeControlClip>& type);

  std::vector<BlendShapeKeyInfo> blendShapeKeyInfos;

  // A value for each target; a shape that the clip does not name has its default. A clip that stores nothing
  // yet takes over what the targets show now.
  std::vector<float> LoadBlendShapeTargets(std::span<const BlendShapeTarget> targets);
};

// Mixes expressions on a BlendShapeController. Where no clip plays, and after the run, the face has its
// defaults.
class BlendShapeControlTrack : public TrackOf<BlendShapeControlClip> {
 public:
  static void describe(Type<BlendShapeControlTrack>& type);

  std::unique_ptr<TrackMixer> create_mixer(Director& director) override;
};

}  // namespace rilobix
