/*
 * Turns flat shapes into screen-space vertices and per-batch triangle indices. The adding methods
 * end in `add`, which transforms the corners, drops what cannot be seen and asks `batch_for` where
 * the indices go. The transform and the innermost clip are read at the moment of adding, so they
 * must be set before the shapes that they affect. All batches index one vertex array, and clips
 * name their masks by index, so a mask stays in `masks_` after its clip is popped, until `clear`.
 */
#include "engine/render/draw_list.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <array>

#include "engine/base/error.h"

namespace rilobix {
namespace {

// Two triangles along the diagonal from corner 0 to corner 2, for corners that run around the
// quad.
constexpr std::array<unsigned, 6> kQuadPattern = {0, 1, 2, 0, 2, 3};
constexpr std::array<unsigned, 3> kTrianglePattern = {0, 1, 2};

// The colours (1, 0.5, 0) at alpha 0.5 become the bytes 128, 64, 0, 128.
Pixel multiplied_by_alpha(Color color) {
  const auto byte = [](float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
  };
  // An alpha above 1 would otherwise brighten the colours: 0.4 at alpha 2 would come out as 0.8.
  const float alpha = std::min(color.a, 1.0f);
  return {byte(color.r * alpha), byte(color.g * alpha), byte(color.b * alpha), byte(alpha)};
}

}  // namespace

// Strict, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do not overlap and leave
// batches free to merge.
bool DrawList::Bounds::overlaps(const Bounds& other) const {
  return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
}

bool DrawList::Bounds::contains(const Bounds& other) const {
  return low.x <= other.low.x && other.high.x <= high.x && low.y <= other.low.y && other.high.y <= high.y;
}

void DrawList::clear() {
  set_transform(Mat4(1));
  clips_.clear();
  masks_.clear();
  vertices_.clear();
  for (Batch& batch : std::span(batches_).first(batch_count_)) {
    // A spare batch would otherwise keep its texture alive.
    batch.texture = nullptr;
    // `batch_for` sets only the texture and the clip of a reused batch, so the rest must be
    // emptied here.
    batch.translucent = false;
    batch.indices.clear();
    batch.shapes.clear();
  }
  batch_count_ = 0;
}

void DrawList::set_transform(const Mat4& to_screen) {
  x_axis_ = to_screen[0];
  y_axis_ = to_screen[1];
  origin_ = to_screen[3];
}

void DrawList::add_rect(const Rect& rect, const Paint& paint) { add_quads(corners_of(rect), paint); }

void DrawList::add_rect(const Rect& rect, const Rect& uv, const Paint& paint) {
  add_quads(corners_of(rect, uv), paint);
}

// With a border of 16 on a 64 by 64 texture, a 100 by 40 rectangle at scale 1 has its left edge at
// 0.16 and its bottom one at 0.4, both at 0.25 in the texture. At a height of 20 the two borders
// need 32, so the scale drops to 0.625 and the middle row vanishes.
DrawList::Slices DrawList::slice(Vec2 size, const Texture& texture, float border_scale) {
  if (border_scale <= 0) return {{0, 0, 1, 1}, {0, 0, 1, 1}};
  const Vec2 low(texture.border().left, texture.border().bottom);
  const Vec2 high(texture.border().right, texture.border().top);
  // Both ways shrink alike, so that round corners stay round.
  for (int axis : {0, 1}) {
    if (low[axis] + high[axis] > 0)
      border_scale = std::min(border_scale, size[axis] / (low[axis] + high[axis]));
  }
  return {{low * border_scale / size, 1.0f - high * border_scale / size},
          {low / texture.size(), 1.0f - high / texture.size()}};
}

void DrawList::add_sliced(const Rect& rect, const Paint& paint, float border_scale) {
  if (rect.empty()) return;
  if (!paint.texture || paint.texture->border() == Border{}) return add_rect(rect, paint);

  const auto [in_rect, in_texture] = slice(rect.size(), *paint.texture, border_scale);
  const std::array<Vec2, 4> lines = {rect.min, rect.min + rect.size() * Vec2(in_rect.x, in_rect.y),
                                     rect.min + rect.size() * Vec2(in_rect.z, in_rect.w), rect.max};
  const std::array<Vec2, 4> uvs = {
      {{0, 0}, {in_texture.x, in_texture.y}, {in_texture.z, in_texture.w}, {1, 1}}};
  std::array<Corner, 16> grid;
  // Row by row from `rect.min`: point 6 is in column 2 of row 1.
  for (int i = 0; i < 16; ++i) grid[i] = {{lines[i % 4].x, lines[i / 4].y}, {uvs[i % 4].x, uvs[i / 4].y}};

  static constexpr auto kGridPattern = [] {
    // The grid is four points wide, so cell 5 has the corners 5, 6, 10 and 9.
    constexpr std::array<unsigned, 4> kAroundCell = {0, 1, 5, 4};
    std::array<unsigned, 9 * kQuadPattern.size()> pattern{};
    // Points 3 and 7 are skipped: they end a row and have no cell beside them.
    for (auto next = pattern.begin(); const unsigned cell : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
      for (const unsigned corner : kQuadPattern) *next++ = cell + kAroundCell[corner];
    }
    return pattern;
  }();
  add(grid, grid.size(), kGridPattern, paint);
}

void DrawList::add_quads(std::span<const Corner> corners, const Paint& paint) {
  add(corners, 4, kQuadPattern, paint);
}

void DrawList::add_triangles(std::span<const Corner> corners, const Paint& paint) {
  add(corners, 3, kTrianglePattern, paint);
}

// One call counts as one shape for clipping and batching, with a single box around all its
// corners.
void DrawList::add(std::span<const Corner> corners, std::size_t corners_each,
                   std::span<const unsigned> pattern, const Paint& paint) {
  const Pixel color = multiplied_by_alpha(paint.color);
  if (color.a == 0 || corners.size() < corners_each) return;

  const std::size_t first = vertices_.size();
  const bool top_down = paint.texture && !paint.texture->bottom_up();
  Bounds bounds;
  for (const Corner& corner : corners) {
    const Vec2 position = to_screen(corner.position);
    bounds.include(position);
    vertices_.push_back(
        {position, {corner.uv.x, top_down ? 1 - corner.uv.y : corner.uv.y}, color, paint.highlight});
  }

  Clip clip = clips_.empty() ? Clip{} : clips_.back();
  // The box is known only after the corners are transformed, so a shape outside the clip has its
  // vertices taken back here, before any batch has heard of it.
  if (clip.bounds && !clip.bounds->overlaps(bounds)) return vertices_.resize(first);
  // A shape that its clip does not cut can share a batch with shapes from outside the clip.
  if (clip.bounds && clip.mask == kNoMask && clip.bounds->contains(bounds)) clip = {};

  Batch& batch = batch_for(paint.texture, clip, bounds);
  batch.translucent |= color.a != 255;
  batch.shapes.push_back(bounds);
  // Corners left over get no indices: six corners given as quads draw one quad.
  for (std::size_t shape = first; shape + corners_each <= vertices_.size(); shape += corners_each) {
    for (const unsigned corner : pattern) batch.indices.push_back(shape + corner);
  }
}

// Joining an earlier batch paints the shape before all later batches, so the search goes backwards
// and stops at the first batch with a shape that overlaps it.
DrawList::Batch& DrawList::batch_for(const std::shared_ptr<const Texture>& texture, const Clip& clip,
                                     const Bounds& bounds) {
  for (std::size_t i = batch_count_; i-- > 0;) {
    Batch& batch = batches_[i];
    // Tested before the overlap, because indices within a batch keep their painting order.
    if (batch.texture == texture && batch.clip == clip) return batch;
    // The latest shapes are the likeliest to lie under this one.
    const auto lies_under = [&](const Bounds& shape) { return shape.overlaps(bounds); };
    if (std::any_of(batch.shapes.rbegin(), batch.shapes.rend(), lies_under)) break;
  }
  if (batch_count_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[batch_count_++];
  batch.texture = texture;
  batch.clip = clip;
  return batch;
}

void DrawList::push_clip(const Rect& rect) {
  Bounds bounds;
  for (const Corner& corner : corners_of(rect)) bounds.include(to_screen(corner.position));
  // Starting from the outer clip carries its mask inwards.
  Clip clip = clips_.empty() ? Clip{} : clips_.back();
  if (clip.bounds)
    bounds = {glm::max(bounds.low, clip.bounds->low), glm::min(bounds.high, clip.bounds->high)};
  clip.bounds = bounds;
  clips_.push_back(clip);
}

void DrawList::push_mask(const Rect& rect, std::shared_ptr<const Texture> shape, float border_scale) {
  push_clip(rect);
  // Takes (0, 0) to `rect.min` and (1, 1) to `rect.max` on the screen; the painter needs the
  // inverse.
  const Mat4 from_fractions(Vec4(x_axis_ * rect.width(), 0, 0), Vec4(y_axis_ * rect.height(), 0, 0),
                            Vec4(0, 0, 1, 0), Vec4(to_screen(rect.min), 0, 1));
  // The clip is already pushed, so `pop_clip` still has its match when no mask is added.
  if (!shape || glm::determinant(from_fractions) == 0) return;
  const Slices slices = slice(rect.size(), *shape, border_scale);
  clips_.back().mask = static_cast<int>(masks_.size());
  masks_.push_back({std::move(shape), glm::inverse(from_fractions), slices});
}

void DrawList::pop_clip() {
  if (clips_.empty()) throw Error("there is no clip to pop");
  clips_.pop_back();
}

}  // namespace rilobix
