#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/gl_handle.h"
#include "engine/render/world/material.h"
#include "engine/render/world/triangles.h"

namespace rilobix {

class MeshShader;

// One thing to draw in a frame.
struct WorldItem {
  std::shared_ptr<const Triangles> triangles;
  Material material;
  // One matrix to world space for a rigid shape, or one for each bone.
  std::vector<Mat4> bones;
  int sorting_order = 0;

  bool operator==(const WorldItem&) const = default;
};

// How a camera looks at the world.
struct WorldView {
  Mat4 to_clip;
  Vec2 size;  // pixels
  Color background;
  // How often the textures of materials are halved each way: the renderer's texture limit.
  int texture_halvings = 0;

  bool operator==(const WorldView&) const = default;
};

// What a camera sees, with smooth edges. Multisampling a whole frame is too slow for a software renderer, so
// the picture is kept from frame to frame and redrawn only where something has changed. The samples are
// needed only while a part is redrawn, so they cover one column of the picture, which is redrawn a column at
// a time: four samples of colour and depth are the largest part of what the picture holds.
class WorldPicture {
 public:
  // The shader outlives the picture.
  explicit WorldPicture(MeshShader& shader) : shader_(shader) {}

  // Brings the picture up to date and copies it to the framebuffer that is bound.
  void draw(const WorldView& view, std::vector<WorldItem> items);

 private:
  struct Placed {
    Rect area;  // whole pixels
    float depth = 0;
    unsigned shape_revision = 0;
    unsigned texture_revision = 0;
    WorldItem item;

    bool operator==(const Placed&) const = default;
  };

  // A column of the picture, resolved from the samples into a buffer of its own, since a resolve keeps the
  // place of each pixel.
  struct Column {
    Rect area;  // in the picture's pixels
    gl::Handle framebuffer, colors;
  };

  static Placed place(WorldItem item, const WorldView& view);
  std::vector<Rect> changed_areas(std::span<const Placed> items) const;
  void allocate(Vec2 size);
  // Redraws `areas` and copies the picture to `destination`, which it binds. A `fresh` picture was just
  // allocated, and is drawn whole.
  void show(std::span<const Rect> areas, unsigned destination, bool fresh) const;
  // Redraws the part of `area` that lies in `column`.
  void redraw(const Rect& area, const Column& column, bool fresh) const;

  MeshShader& shader_;
  WorldView view_;
  std::vector<Placed> items_;
  gl::Handle samples_, sample_colors_, sample_depths_;
  std::vector<Column> columns_;
};

}  // namespace rilobix
