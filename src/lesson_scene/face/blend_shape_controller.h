#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class SkinnedMeshRenderer;

// One blend shape of a face. Values go from 0 to 1.
struct BlendShapeTarget {
  static void describe(Type<BlendShapeTarget>& type);

  std::string BlendShapeName;
  int BlendShapeIndex = 0;
  float BlendShapeValue = 0;         // the last one applied
  float BlendShapeDefaultValue = 0;  // where no clip plays
};

// What a BlendShapeControlTrack is bound to; it sits on the face mesh's object.
class BlendShapeController : public Component {
 public:
  static void describe(Type<BlendShapeController>& type);

  // All the shapes of the mesh when left empty.
  std::vector<BlendShapeTarget> blendShapeTargets;

  void ReloadBlendShapeTargets();
  // Does nothing unless there is one value for each target.
  void SetBlendShapeValues(std::span<const float> values);

  void on_enable() override;

 private:
  Ref<SkinnedMeshRenderer> targetMeshRenderer;
};

}  // namespace rilobix
