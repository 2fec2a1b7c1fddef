/*
 * Changes what existing renderers draw with. MaskableObject sets one material's queue when it
 * starts, while SimplifyMesh swaps in reduced meshes each time its operation is called.
 */
#include "core/widgets/mesh_tools.h"

#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace rilobix {

void MaskableObject::describe(Type<MaskableObject>& type) {
  type.field("renderQueue", &MaskableObject::renderQueue);
}

void MaskableObject::on_start() {
  // Inactive objects count in the search, and there must be a Drawable to find, since the result
  // is used directly.
  object().in_children<Drawable>(Inactive::include)->material.render_queue = renderQueue;
}

void SimplifyMesh::describe(Type<SimplifyMesh>& type) {
  type.field("quality", &SimplifyMesh::quality)
      .field("meshesParent", &SimplifyMesh::meshesParent)
      .operation("DecreasePolyCount", &SimplifyMesh::DecreasePolyCount);
}

void SimplifyMesh::DecreasePolyCount() {
  allMeshes.clear();
  allSkinnedMeshes.clear();
  for (const Ref<MeshRenderer>& renderer :
       meshesParent ? meshesParent->all_in_children<MeshRenderer>(Inactive::include)
                    : find_components<MeshRenderer>(Inactive::include)) {
    // A renderer without a mesh is passed over and appears in neither list.
    if (!renderer->mesh()) continue;
    // With a quality of 0.8, 1000 triangles become about 800, and about 640 after a second call.
    // The name gains another "_simplified" each time.
    auto reduced = std::make_shared<Mesh>(simplified(*renderer->mesh(), quality));
    reduced->name = renderer->mesh()->name + "_simplified";
    renderer->set_mesh(std::move(reduced));
    (renderer.as<SkinnedMeshRenderer>() ? allSkinnedMeshes : allMeshes).push_back(renderer);
  }
}

}  // namespace rilobix
