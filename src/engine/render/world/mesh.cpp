/*
 * Counts, deforms and thins out the triangles of meshes. `apply_blend_shapes` and `simplified`
 * leave their source untouched: one writes to the caller's vertices, the other builds a new mesh
 * that keeps the vertices, names, bind poses and blend shapes.
 */
#include "engine/render/world/mesh.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace rilobix {

std::size_t Mesh::triangle_count() const {
  std::size_t indices = 0;
  for (const MeshPart& part : parts) indices += part.triangles.indices().size();
  return indices / 3;
}

// Needs a weight for each of the part's shapes and room for all of its vertices.
void apply_blend_shapes(const MeshPart& part, std::span<const float> weights,
                        std::span<MeshVertex> vertices) {
  // Starting over from the original vertices keeps repeated calls from adding up.
  std::ranges::copy(part.triangles.vertices(), vertices.begin());
  for (std::size_t shape = 0; shape < part.blend_shapes.size(); ++shape) {
    const float amount = weights[shape] / 100;
    if (amount == 0) continue;
    for (const Displacement& displacement : part.blend_shapes[shape]) {
      vertices[displacement.vertex].position += displacement.position * amount;
      vertices[displacement.vertex].normal += displacement.normal * amount;
    }
  }
}

Mesh simplified(const Mesh& mesh, float quality) {
  constexpr float kAnyError = 1;
  Mesh result{mesh.name, {}, mesh.blend_shape_names, mesh.bind_poses};
  for (const MeshPart& part : mesh.parts) {
    // The vertices stay as they are, so that blend shapes and skinning still fit them.
    const auto vertices = part.triangles.vertices();
    const auto indices = part.triangles.indices();
    std::vector<unsigned> kept(indices.size());
    if (!indices.empty()) {
      // Rounded down to whole triangles: for 101 of them at a quality of 0.5 the goal is 50, or
      // 150 indices.
      const auto wanted =
          static_cast<std::size_t>(indices.size() / 3 * std::clamp<double>(quality, 0, 1)) * 3;
      // The library may write as many indices as it reads, so `kept` has full size until the
      // result's length is known.
      kept.resize(meshopt_simplify(kept.data(), indices.data(), indices.size(), &vertices[0].position.x,
                                   vertices.size(), sizeof(MeshVertex), wanted, kAnyError, 0, nullptr));
    }
    result.parts.push_back(
        {{{vertices.begin(), vertices.end()}, std::move(kept)}, part.material, part.blend_shapes});
  }
  return result;
}

}  // namespace rilobix
