#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/world/material.h"
#include "engine/render/world/triangles.h"

namespace rilobix {

// How far one vertex moves, and its normal turns, under a blend shape at full weight.
struct Displacement {
  unsigned vertex = 0;
  Vec3 position;
  Vec3 normal;
};

// The triangles of a mesh that share a material.
struct MeshPart {
  Triangles triangles;
  Material material;
  // One list for each of the mesh's blend shapes, or none when they all leave this part alone.
  std::vector<std::vector<Displacement>> blend_shapes;
};

// A shape that any number of renderers share.
struct Mesh {
  static constexpr std::size_t kMaxBones = 128;

  std::string name;
  std::vector<MeshPart> parts;
  std::vector<std::string> blend_shape_names;
  // For each bone, from the mesh's space to the bone's in the pose that the mesh was modelled in.
  std::vector<Mat4> bind_poses;

  std::size_t triangle_count() const;
};

// Writes the part's vertices, moved by the blend shapes at these weights (0 to 100), to `vertices`.
void apply_blend_shapes(const MeshPart& part, std::span<const float> weights, std::span<MeshVertex> vertices);

// A copy with about the fraction `quality` of the triangles, as far as seams and borders allow.
Mesh simplified(const Mesh& mesh, float quality);

}  // namespace rilobix
