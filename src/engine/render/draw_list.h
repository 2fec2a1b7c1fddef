#pragma once

#include <glm/common.hpp>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace rilobix {

// How a shape is filled.
struct Paint {
  // None fills with the plain colour.
  std::shared_ptr<const Texture> texture = nullptr;
  // Multiplies the texture.
  Color color = kWhite;
  // The highlight material: from 0 to 1, how far the result is washed towards white.
  float highlight = 0;
};

// A corner of a shape. In `uv`, (0, 0) is the bottom-left of the picture and (1, 1) its top-right.
struct Corner {
  Vec2 position;
  Vec2 uv = {0, 0};
};

inline std::array<Corner, 4> corners_of(const Rect& rect, const Rect& uv = {{0, 0}, {1, 1}}) {
  return {{{rect.min, uv.min},
           {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}},
           {rect.max, uv.max},
           {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}}}};
}

// Flat shapes in painting order, gathered into few draw calls: a shape joins an earlier batch of the same
// texture whenever nothing painted since lies under it. It needs no GL context and may be kept and drawn
// again. The screen is measured in pixels from its bottom-left corner.
class DrawList {
 public:
  // Empties the list and resets transform, clips and masks.
  void clear();

  // Maps the positions of what follows to the screen; depth is dropped.
  void set_transform(const Mat4& to_screen);
  Vec2 to_screen(Vec2 position) const { return origin_ + x_axis_ * position.x + y_axis_ * position.y; }

  void add_rect(const Rect& rect, const Paint& paint);
  // Shows only the part `uv` of the texture.
  void add_rect(const Rect& rect, const Rect& uv, const Paint& paint);
  // Stretches only the middle of the texture. Its border is drawn `border_scale` times its natural size, or
  // smaller where the rectangle has no room for it.
  void add_sliced(const Rect& rect, const Paint& paint, float border_scale = 1);
  // Four corners for each quad, in order around it.
  void add_quads(std::span<const Corner> corners, const Paint& paint);
  // Three corners for each triangle.
  void add_triangles(std::span<const Corner> corners, const Paint& paint);

  // Until the matching `pop_clip`, shows only what lies within the screen bounds of `rect`. Clips nest.
  void push_clip(const Rect& rect);
  // A clip that also fades by the alpha of `shape`, laid over `rect` as by `add_sliced` (a scale of 0
  // stretches it whole). Of nested masks, the outer ones clip by their rectangle only.
  void push_mask(const Rect& rect, std::shared_ptr<const Texture> shape, float border_scale = 0);
  void pop_clip();

  // The draw calls that the list takes.
  std::size_t batch_count() const { return batch_count_; }

 private:
  friend class DrawListPainter;

  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Pixel color;  // Multiplied by its alpha.
    float highlight;
  };

  // An upright box on the screen; at first it holds no point.
  struct Bounds {
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};

    void include(Vec2 point) {
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    bool overlaps(const Bounds& other) const;
    bool contains(const Bounds& other) const;
    bool operator==(const Bounds&) const = default;
  };

  // Where the inner edges of a sliced picture lie, as fractions: left, bottom, right, top.
  struct Slices {
    Vec4 in_rect;
    Vec4 in_texture;
  };

  struct Mask {
    std::shared_ptr<const Texture> shape;
    Mat4 from_screen;  // To fractions of the mask's rectangle.
    Slices slices;
  };

  static constexpr int kNoMask = -1;

  struct Clip {
    std::optional<Bounds> bounds;
    int mask = kNoMask;

    bool operator==(const Clip&) const = default;
  };

  struct Batch {
    std::shared_ptr<const Texture> texture;
    Clip clip;
    bool translucent = false;  // By its colours; the texture may be so too.
    std::vector<unsigned> indices;
    std::vector<Bounds> shapes;
  };

  static Slices slice(Vec2 size, const Texture& texture, float border_scale);
  // Adds the shapes of `corners_each` corners, cutting each into triangles by `pattern`.
  void add(std::span<const Corner> corners, std::size_t corners_each, std::span<const unsigned> pattern,
           const Paint& paint);
  Batch& batch_for(const std::shared_ptr<const Texture>& texture, const Clip& clip, const Bounds& bounds);

  Vec2 origin_{0, 0}, x_axis_{1, 0}, y_axis_{0, 1};
  std::vector<Clip> clips_;
  std::vector<Mask> masks_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;  // Those past `batch_count_` are kept for their memory.
  std::size_t batch_count_ = 0;
};

}  // namespace rilobix
