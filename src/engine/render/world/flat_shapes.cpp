/*
 * Turns sprites, lines and round shadows into items for the renderer. Each `collect` pairs
 * triangles with a copy of the component's material, a matrix to world space and the sorting
 * order, or adds nothing when there is nothing to show. Sprites and shadows only scale and place
 * the shared shapes of the render state, while a line builds its own triangles through `Builder`
 * and keeps them until its points or width change.
 */
#include "engine/render/world/flat_shapes.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <numbers>

#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/world/world_picture.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

constexpr int kCircleSides = 16;

Vec3 spoke(int side) {
  const float angle = 2 * std::numbers::pi_v<float> * side / kCircleSides;
  return {std::cos(angle), std::sin(angle), 0};
}

class Builder {
 public:
  void add_quad(const std::array<MeshVertex, 4>& corners) {
    // These come before the insert, while `vertices_.size()` is still the number of the first new
    // corner: the second quad gets 4, 5, 6, 4, 6, 7.
    for (const unsigned corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(vertices_.size() + corner);
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
  }

  // A ring in the xy plane, opaque inside and of `outer_alpha` outside.
  void add_ring(Vec3 centre, float inner, float outer, float outer_alpha) {
    const Vec4 rim(1, 1, 1, outer_alpha);
    for (int side = 0; side < kCircleSides; ++side) {
      // Counterclockwise seen from +z. With `inner` at 0, two corners meet in the centre, and each
      // side comes down to one triangle.
      add_quad({{{.position = centre + spoke(side) * inner},
                 {.position = centre + spoke(side) * outer, .color = rim},
                 {.position = centre + spoke(side + 1) * outer, .color = rim},
                 {.position = centre + spoke(side + 1) * inner}}});
    }
  }

  std::shared_ptr<const Triangles> finish() {
    return std::make_shared<Triangles>(std::move(vertices_), std::move(indices_));
  }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<unsigned> indices_;
};

std::shared_ptr<const Triangles> line_through(std::span<const Vec3> points, float width) {
  Builder line;
  for (std::size_t i = 0; i < points.size(); ++i) {
    line.add_ring(points[i], 0, width / 2, 1);
    // Two points at the same x and y have no direction, and normalizing it would give NaN; their
    // discs alone cover them.
    if (i == 0 || Vec2(points[i]) == Vec2(points[i - 1])) continue;
    const Vec2 along = glm::normalize(Vec2(points[i] - points[i - 1]));
    const Vec3 aside = Vec3(-along.y, along.x, 0) * (width / 2);
    line.add_quad(
        {{{points[i - 1] - aside}, {points[i] - aside}, {points[i] + aside}, {points[i - 1] + aside}}});
  }
  return line.finish();
}

}  // namespace

SharedShapes::SharedShapes() : quad(std::make_shared<Triangles>(unit_quad())) {
  Builder builder;
  // The blob has radius 1: opaque up to 0.45, then fading to nothing at the edge.
  builder.add_ring({}, 0, 0.45f, 1);
  builder.add_ring({}, 0.45f, 1, 0);
  blob = builder.finish();
}

void SpriteRenderer::describe(Type<SpriteRenderer>& type) {
  type.base<Drawable>()
      .field("sprite", &SpriteRenderer::sprite)
      .field("pixels_per_unit", &SpriteRenderer::pixels_per_unit);
}

Vec2 SpriteRenderer::size() const { return sprite ? sprite->size() / pixels_per_unit : Vec2(); }

void SpriteRenderer::collect(std::vector<WorldItem>& items) {
  if (!sprite) return;
  // A 200 by 100 sprite at 100 pixels per unit stretches the quad of side 1 to 2 by 1 before the
  // object's own matrix applies.
  const Mat4 to_world = glm::scale(object().world_matrix(), Vec3(size(), 1));
  items.push_back({render_state().shared_shapes.quad, material, {to_world}, sorting_order});
  items.back().material.main_texture = sprite;
}

void LineRenderer::describe(Type<LineRenderer>& type) {
  type.base<Drawable>().field("points", &LineRenderer::points).field("width", &LineRenderer::width);
}

void LineRenderer::collect(std::vector<WorldItem>& items) {
  if (points.empty()) return;
  if (points != built_points_ || width != built_width_) {
    triangles_ = line_through(points, width);
    built_points_ = points;
    built_width_ = width;
  }
  // The points are in world space already, so the object's own placement has no part in this.
  items.push_back({triangles_, material, {Mat4(1)}, sorting_order});
}

void BlobShadow::describe(Type<BlobShadow>& type) {
  type.base<Drawable>().field("radius", &BlobShadow::radius);
}

BlobShadow::BlobShadow() {
  material = kFlatMaterial;
  material.color = {0.2f, 0.12f, 0.3f, 0.24f};
}

void BlobShadow::on_start() {
  // Asked once, at the start. Inactive drawables count too, so a model that is merely hidden then
  // still gets its shadow.
  const std::vector<Ref<Drawable>> drawn = object().all_in_children<Drawable>(Inactive::include);
  casts_nothing_ = std::ranges::all_of(drawn, [this](const Ref<Drawable>& each) { return each == this; });
}

void BlobShadow::collect(std::vector<WorldItem>& items) {
  if (casts_nothing_) return;
  constexpr float kClearOfGround = 0.012f;
  // Lays the upright shape down: its y turns to -z, and its front, +z, to +y. The small lift keeps
  // it from sharing the ground's depth.
  const Mat4 lying(Vec4(radius, 0, 0, 0), Vec4(0, 0, -radius, 0), Vec4(0, 1, 0, 0),
                   Vec4(0, kClearOfGround, 0, 1));
  items.push_back(
      {render_state().shared_shapes.blob, material, {object().world_matrix() * lying}, sorting_order});
}

}  // namespace rilobix
