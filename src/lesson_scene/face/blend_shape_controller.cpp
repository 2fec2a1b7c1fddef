/*
 * Keeps a list of a face's blend shapes and writes one value for each of them to the mesh.
 * on_enable looks up the renderer on the same object, which the other methods need, and fills the
 * list from the mesh if it is empty, so a list that was already set keeps its choice of shapes and
 * its defaults.
 */
#include "lesson_scene/face/blend_shape_controller.h"

#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/type.h"

namespace rilobix {

void BlendShapeTarget::describe(Type<BlendShapeTarget>& type) {
  type.field("BlendShapeName", &BlendShapeTarget::BlendShapeName)
      .field("BlendShapeIndex", &BlendShapeTarget::BlendShapeIndex)
      .field("BlendShapeValue", &BlendShapeTarget::BlendShapeValue)
      .field("BlendShapeDefaultValue", &BlendShapeTarget::BlendShapeDefaultValue);
}

void BlendShapeController::describe(Type<BlendShapeController>& type) {
  type.field("blendShapeTargets", &BlendShapeController::blendShapeTargets)
      .operation("ReloadBlendShapeTargets", &BlendShapeController::ReloadBlendShapeTargets);
}

void BlendShapeController::on_enable() {
  targetMeshRenderer = object().get<SkinnedMeshRenderer>();
  if (blendShapeTargets.empty()) ReloadBlendShapeTargets();
}

void BlendShapeController::ReloadBlendShapeTargets() {
  if (!targetMeshRenderer) return;
  // Values and defaults go with the old entries; the new ones start at 0.
  blendShapeTargets.clear();
  for (int index = 0; index < targetMeshRenderer->blend_shape_count(); ++index) {
    blendShapeTargets.push_back({targetMeshRenderer->mesh()->blend_shape_names[index], index});
  }
}

void BlendShapeController::SetBlendShapeValues(std::span<const float> values) {
  // Values are matched to targets by position, so a list of another length is refused as a whole.
  if (!targetMeshRenderer || values.size() != blendShapeTargets.size()) return;
  for (auto value = values.begin(); BlendShapeTarget & target : blendShapeTargets) {
    target.BlendShapeValue = *value++;
    // The mesh takes percentages: 0.35 becomes 35.
    targetMeshRenderer->set_blend_shape_weight(target.BlendShapeIndex, target.BlendShapeValue * 100);
  }
}

}  // namespace rilobix
