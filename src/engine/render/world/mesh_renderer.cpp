/*
 * Hands the parts of a mesh to the renderer, one item for each, and builds objects out of loaded
 * models. `collect` serves both renderers and asks two virtual methods for the matrices and
 * triangles, which the skinned one answers with its bones and a deformed copy. `import_model`
 * turns the parts of a model into child objects and gives those with a mesh the renderer that
 * fits.
 */
#include "engine/render/world/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/world/model.h"
#include "engine/render/world/world_picture.h"
#include "engine/scene/type.h"

namespace rilobix {

template <>
struct Value<std::shared_ptr<const Mesh>> : CopiedAsItIs<std::shared_ptr<const Mesh>> {
  static void read(std::shared_ptr<const Mesh>&, const Node& node, ReadContext&) {
    node.fail("a mesh comes with its model: name the model as the object's prefab");
  }
};

void MeshRenderer::describe(Type<MeshRenderer>& type) {
  type.base<Drawable>().property("mesh", &MeshRenderer::mesh, &MeshRenderer::set_mesh);
}

MeshRenderer::MeshRenderer() {
  auto quad = std::make_shared<Mesh>();
  quad->name = "Quad";
  quad->parts.push_back({unit_quad()});
  mesh_ = std::move(quad);
}

std::shared_ptr<const Triangles> MeshRenderer::triangles(std::size_t part) {
  // Points at the part but shares ownership of the whole mesh, so the mesh lives as long as an
  // item draws it.
  return {mesh_, &mesh_->parts[part].triangles};
}

void MeshRenderer::collect(std::vector<WorldItem>& items) {
  if (!mesh_) return;
  const std::vector<Mat4> bones = bone_matrices();
  for (std::size_t part = 0; part < mesh_->parts.size(); ++part) {
    // The first part takes the component's material, which can differ between objects; the rest
    // use the shared mesh's.
    items.push_back(
        {triangles(part), part == 0 ? material : mesh_->parts[part].material, bones, sorting_order});
  }
}

void SkinnedMeshRenderer::describe(Type<SkinnedMeshRenderer>& type) {
  type.base<MeshRenderer>().field("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::set_mesh(std::shared_ptr<const Mesh> mesh) {
  // Weights carry over to the new mesh by index, and added ones start at 0. Deformed copies do
  // not, since they were made from the old mesh's vertices.
  weights_.resize(mesh ? mesh->blend_shape_names.size() : 0);
  deformed_.assign(mesh ? mesh->parts.size() : 0, {});
  MeshRenderer::set_mesh(std::move(mesh));
}

int SkinnedMeshRenderer::blend_shape_index(std::string_view shape) const {
  for (int index = 0; index < blend_shape_count(); ++index) {
    if (mesh()->blend_shape_names[index] == shape) return index;
  }
  return kNoShape;
}

float SkinnedMeshRenderer::blend_shape_weight(int index) const {
  return index >= 0 && index < blend_shape_count() ? weights_[index] : 0;
}

void SkinnedMeshRenderer::set_blend_shape_weight(int index, float weight) {
  // A NaN would never compare equal to itself, and `triangles` would deform the part anew at each
  // draw.
  if (index >= 0 && index < blend_shape_count() && std::isfinite(weight)) weights_[index] = weight;
}

std::vector<Mat4> SkinnedMeshRenderer::bone_matrices() const {
  std::vector<Mat4> matrices = mesh()->bind_poses;
  if (matrices.empty()) return MeshRenderer::bone_matrices();
  for (std::size_t i = 0; i < matrices.size(); ++i) {
    // The bind pose takes a vertex into the bone's space, and the bone's matrix takes it to the
    // world. Where a bone is missing, its vertices follow the object instead.
    matrices[i] =
        i < bones.size() && bones[i] ? bones[i]->world_matrix() * matrices[i] : object().world_matrix();
  }
  return matrices;
}

std::shared_ptr<const Triangles> SkinnedMeshRenderer::triangles(std::size_t part) {
  const MeshPart& source = mesh()->parts[part];
  if (source.blend_shapes.empty()) return MeshRenderer::triangles(part);
  Deformed& deformed = deformed_[part];
  // Each renderer deforms a copy of its own, because the mesh is shared. The remembered weights
  // start out empty, so the first comparison differs and the shapes are applied.
  if (!deformed.triangles) deformed.triangles = std::make_shared<Triangles>(source.triangles.copy());
  if (deformed.weights != weights_) {
    deformed.weights = weights_;
    apply_blend_shapes(source, weights_, deformed.triangles->edit_vertices());
  }
  return deformed.triangles;
}

void import_model(Object& root, const AssetFile& file) {
  const std::shared_ptr<const Model> model = assets().find<Model>(file.id);
  if (!model) return;
  std::vector<Ref<Object>> objects;
  // All objects come first, since a part may name a parent or bone that stands later in the list.
  for (const Model::Part& part : model->parts) objects.emplace_back(Object::create(part.name, root));

  for (std::size_t index = 0; const Model::Part& part : model->parts) {
    Object& object = *objects[index++];
    if (part.parent != Model::kNoParent) object.set_parent(objects[part.parent], Keep::local_placement);
    object.set_local_position(part.position);
    object.set_local_rotation(part.rotation);
    object.set_local_scale(part.scale);
    if (!part.mesh) continue;

    if (!part.bones.empty() || !part.mesh->blend_shape_names.empty()) {
      auto& skinned = object.add<SkinnedMeshRenderer>();
      for (const int bone : part.bones) skinned.bones.push_back(objects[bone]);
    }
    // Finds the skinned renderer if one was just added, as that is a MeshRenderer too; `set_mesh`
    // is virtual and sizes its weights.
    auto& renderer = object.get_or_add<MeshRenderer>();
    // Holding the whole model keeps it in the cache for the next copy.
    renderer.set_mesh({model, part.mesh.get()});
    // A loaded mesh has at least one part: `read_mesh` fails on one without primitives.
    renderer.material = part.mesh->parts.front().material;
  }
}

}  // namespace rilobix
