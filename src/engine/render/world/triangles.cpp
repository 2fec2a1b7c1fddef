/*
 * Keeps indexed triangles in main memory and derives the joint boxes and the GPU copy from them on
 * demand. Both are cached in mutable members, so const calls fill them. An edit clears the boxes
 * and raises the revision, which the next draw compares with the uploaded one.
 */
#include "engine/render/world/triangles.h"

#include <glm/common.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/error.h"
#include "engine/render/gl.h"

namespace rilobix {

struct Triangles::Upload {
  gl::Geometry geometry{sizeof(MeshVertex),
                        {{3, GL_FLOAT, offsetof(MeshVertex, position)},
                         {3, GL_FLOAT, offsetof(MeshVertex, normal)},
                         {2, GL_FLOAT, offsetof(MeshVertex, uv)},
                         {4, GL_FLOAT, offsetof(MeshVertex, color)},
                         {4, GL_FLOAT, offsetof(MeshVertex, weights)},
                         {4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, joints)}}};
  std::optional<unsigned> revision;
};

void Box::add(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

Triangles::Triangles(std::vector<MeshVertex> vertices, std::vector<unsigned> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  // Checks the members, since the parameters have been moved from.
  if (indices_.size() % 3 != 0 ||
      std::ranges::any_of(indices_, [&](unsigned i) { return i >= vertices_.size(); })) {
    throw Error("a triangle names a vertex that does not exist");
  }
}

// Defaulted here, where Upload is complete, as unique_ptr needs that to delete it.
Triangles::Triangles(Triangles&&) noexcept = default;
Triangles& Triangles::operator=(Triangles&&) noexcept = default;
Triangles::~Triangles() = default;

std::span<MeshVertex> Triangles::edit_vertices() {
  // Counted when the span is handed out, so finish writing before the next draw() or
  // joint_boxes().
  ++revision_;
  joint_boxes_.clear();
  return vertices_;
}

std::span<const Box> Triangles::joint_boxes() const {
  if (!joint_boxes_.empty()) return joint_boxes_;
  for (const MeshVertex& vertex : vertices_) {
    for (int i = 0; i < 4; ++i) {
      // The first joint counts even at weight 0, which puts unskinned vertices in box 0.
      if (i > 0 && vertex.weights[i] == 0) continue;
      // Joint 5 as the first one seen makes six boxes, with 0 to 4 still empty.
      if (vertex.joints[i] >= joint_boxes_.size()) joint_boxes_.resize(vertex.joints[i] + 1);
      joint_boxes_[vertex.joints[i]].add(vertex.position);
    }
  }
  return joint_boxes_;
}

void Triangles::draw() const {
  if (!upload_ || !upload_->geometry) {
    upload_ = std::make_unique<Upload>();
    upload_->geometry.set_indices(indices_);
  }
  // A new upload has no revision, so its vertices are always sent.
  if (std::exchange(upload_->revision, revision_) != revision_)
    upload_->geometry.set_vertices(std::as_bytes(vertices()));
  upload_->geometry.draw(0, indices_.size());
}

Triangles unit_quad() {
  std::vector<MeshVertex> corners;
  for (const Vec2& uv : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}) {
    // Picture y runs down and world y up: uv (0, 1) becomes (-0.5, -0.5), the bottom left.
    corners.push_back({.position = {uv.x - 0.5f, 0.5f - uv.y, 0}, .uv = uv});
  }
  return {std::move(corners), {0, 1, 2, 0, 2, 3}};
}

}  // namespace rilobix
