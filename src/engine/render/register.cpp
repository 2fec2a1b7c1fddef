/*
 * Adds rendering to a registry: its components, the model importers, the pass that draws the
 * cameras and the system that draws each frame.
 */
#include "engine/render/register.h"

#include "engine/render/renderer.h"
#include "engine/render/world/camera.h"
#include "engine/render/world/flat_shapes.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_render(Registry& registry) {
  registry.add<Camera>().add<MeshRenderer>().add<SkinnedMeshRenderer>();
  registry.add<SpriteRenderer>().add<LineRenderer>().add<BlobShadow>();
  registry.importer(".glb", import_model).importer(".gltf", import_model);
  renderer().add_pass(Renderer::Layer::kCameras, Camera::draw_all);
  // The renderer is looked up whenever the system runs, not captured here.
  registry.system(Phase::render, [] { renderer().draw_frame(); });
}

}  // namespace rilobix
