#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace rilobix {

struct MeshVertex {
  Vec3 position;
  Vec3 normal{0, 0, 1};
  Vec2 uv;                 // (0, 0) is the top-left of the picture
  Vec4 color{1, 1, 1, 1};  // linear
  Vec4 weights;            // of the joints
  std::array<std::uint8_t, 4> joints{};
};

// An upright box; empty until a point is added.
struct Box {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  bool empty() const { return min.x > max.x; }
  void add(Vec3 point);
};

// Indexed triangles, counter-clockwise from the front. They reach the GPU when they are first drawn.
class Triangles {
 public:
  // Throws when an index is out of range.
  Triangles(std::vector<MeshVertex> vertices, std::vector<unsigned> indices);
  Triangles(Triangles&&) noexcept;
  Triangles& operator=(Triangles&&) noexcept;
  ~Triangles();

  Triangles copy() const { return {vertices_, indices_}; }

  std::span<const MeshVertex> vertices() const { return vertices_; }
  std::span<const unsigned> indices() const { return indices_; }
  std::span<MeshVertex> edit_vertices();
  // Moves with every edit.
  unsigned revision() const { return revision_; }
  // For each joint, the box around the vertices that follow it. Without skinning all follow joint 0.
  std::span<const Box> joint_boxes() const;

  // With the shader program in use.
  void draw() const;

 private:
  struct Upload;

  std::vector<MeshVertex> vertices_;
  std::vector<unsigned> indices_;
  unsigned revision_ = 0;
  mutable std::vector<Box> joint_boxes_;
  mutable std::unique_ptr<Upload> upload_;
};

// A square of side 1 about the origin, facing +z and showing a whole picture.
Triangles unit_quad();

}  // namespace rilobix
