#include "engine/render/world/world_picture.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/texture.h"
#include "engine/render/world/mesh_shader.h"

namespace rilobix {
namespace {

constexpr int kSamples = 4;
// Each column is a pass over what it shows, so a picture drawn whole costs the vertices of the world this
// many times; the samples take their share of the memory. Two columns keep the mascots of a lesson, on either
// side of its middle, in one column each.
constexpr int kColumns = 2;
// Each area costs a pass over what lies in it, so beyond this many one large area is cheaper.
constexpr std::size_t kMaxAreas = 4;
// A software driver sorts every triangle that it is given into the tiles that it covers, and holds them all
// until it draws them. A fresh picture is drawn whole, with more triangles than any other frame: there the
// driver is made to draw them after each this many, which spares megabytes. A flush would not do: the driver
// keeps what each flushed part used, a scene's pictures among them, until it needs that part's slot again.
constexpr std::size_t kTrianglesPerFinish = 8'000;

Rect around(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Keeps the areas apart from each other by joining those that overlap.
void add_area(std::vector<Rect>& areas, Rect area) {
  for (auto other = areas.begin(); other != areas.end();) {
    if (areas.size() < kMaxAreas && other->intersection(area).empty()) {
      ++other;
    } else {
      area = around(area, *other);
      areas.erase(other);
      other = areas.begin();
    }
  }
  areas.push_back(area);
}

gl::Handle attach(GLenum attachment, GLenum format, int samples, Vec2 size) {
  gl::Handle buffer(gl::Handle::Kind::kRenderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.id());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.id());
  return buffer;
}

// Copies `area` of one framebuffer to the same size of another, moved by `shift`.
void copy(GLuint from, GLuint to, const Rect& area, Vec2 shift = {}) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const Rect moved{area.min + shift, area.max + shift};
  glBlitFramebuffer(area.min.x, area.min.y, area.max.x, area.max.y, moved.min.x, moved.min.y, moved.max.x,
                    moved.max.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

unsigned bound_framebuffer() {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  return bound;
}

}  // namespace

WorldPicture::Placed WorldPicture::place(WorldItem item, const WorldView& view) {
  Box seen;
  bool reaches_behind = false;
  const std::span<const Box> boxes = item.triangles->joint_boxes();
  for (std::size_t joint = 0; joint < boxes.size(); ++joint) {
    if (boxes[joint].empty()) continue;
    const Mat4 to_clip = view.to_clip * item.bones[std::min(joint, item.bones.size() - 1)];
    for (int corner = 0; corner < 8; ++corner) {
      const glm::bvec3 high(corner & 1, corner & 2, corner & 4);
      const Vec4 point = to_clip * Vec4(glm::mix(boxes[joint].min, boxes[joint].max, high), 1);
      if (point.w > 0) {
        seen.add(Vec3(point) / point.w);
      } else {
        reaches_behind = true;
      }
    }
  }

  Placed placed{.shape_revision = item.triangles->revision(),
                .texture_revision = item.material.main_texture ? item.material.main_texture->revision() : 0,
                .item = std::move(item)};
  if (seen.empty()) return placed;
  const auto pixel = [&](Vec3 point) {
    return (glm::clamp(Vec2(point), -1.0f, 1.0f) + 1.0f) / 2.0f * view.size;
  };
  placed.area =
      reaches_behind ? Rect{{}, view.size} : Rect{glm::floor(pixel(seen.min)), glm::ceil(pixel(seen.max))};
  placed.depth = (seen.min.z + seen.max.z) / 2;
  return placed;
}

std::vector<Rect> WorldPicture::changed_areas(std::span<const Placed> items) const {
  std::vector<Rect> areas;
  const auto add_missing = [&](std::span<const Placed> these, std::span<const Placed> from) {
    for (const Placed& placed : these) {
      if (std::ranges::find(from, placed) == from.end()) add_area(areas, placed.area);
    }
  };
  add_missing(items, items_);
  add_missing(items_, items);
  return areas;
}

void WorldPicture::draw(const WorldView& view, std::vector<WorldItem> items) {
  std::vector<Placed> visible;
  for (WorldItem& item : items) {
    Placed placed = place(std::move(item), view);
    if (!placed.area.empty()) visible.push_back(std::move(placed));
  }
  // Opaque things from near to far, to spare hidden pixels; transparent ones from far to near.
  std::ranges::stable_sort(visible, {}, [](const Placed& placed) {
    const Material& material = placed.item.material;
    return std::tuple(material.render_queue, placed.item.sorting_order,
                      material.transparent() ? -placed.depth : placed.depth);
  });

  const unsigned destination = bound_framebuffer();
  const bool fits = !columns_.empty() && view.size == view_.size;
  if (!fits) allocate(view.size);
  const std::vector<Rect> areas =
      fits && view == view_ ? changed_areas(visible) : std::vector{Rect{{}, view.size}};
  view_ = view;
  items_ = std::move(visible);
  show(areas, destination, !fits);
}

void WorldPicture::show(std::span<const Rect> areas, unsigned destination, bool fresh) const {
  for (const Column& column : columns_) {
    for (const Rect& area : areas) redraw(area, column, fresh);
  }
  for (const Column& column : columns_)
    copy(column.framebuffer.id(), destination, {{}, column.area.size()}, column.area.min);
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

void WorldPicture::allocate(Vec2 size) {
  const float column_width = std::ceil(size.x / kColumns);
  samples_ = gl::Handle(gl::Handle::Kind::kFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, samples_.id());
  sample_colors_ = attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, kSamples, {column_width, size.y});
  sample_depths_ = attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, kSamples, {column_width, size.y});
  columns_.clear();
  for (float left = 0; left < size.x; left += column_width) {
    Column& column =
        columns_.emplace_back(Column{.area = {{left, 0}, {std::min(left + column_width, size.x), size.y}},
                                     .framebuffer = gl::Handle(gl::Handle::Kind::kFramebuffer)});
    glBindFramebuffer(GL_FRAMEBUFFER, column.framebuffer.id());
    column.colors = attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, column.area.size());
  }
}

void WorldPicture::redraw(const Rect& area, const Column& column, bool fresh) const {
  const Rect part = area.intersection(column.area);
  if (part.empty()) return;
  // The column's pixels, where the samples hold it.
  const Vec2 shift = -column.area.min;
  const Rect in_samples{part.min + shift, part.max + shift};
  glBindFramebuffer(GL_FRAMEBUFFER, samples_.id());
  glViewport(shift.x, shift.y, view_.size.x, view_.size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(in_samples.min.x, in_samples.min.y, in_samples.width(), in_samples.height());
  glDepthMask(GL_TRUE);
  const Color sky = view_.background;
  glClearColor(sky.r * sky.a, sky.g * sky.a, sky.b * sky.a, sky.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::size_t undrawn_triangles = 0;
  for (const Placed& placed : items_) {
    if (placed.area.intersection(part).empty()) continue;
    shader_.draw(*placed.item.triangles, placed.item.material, placed.item.bones, view_);
    undrawn_triangles += placed.item.triangles->indices().size() / 3;
    if (fresh && undrawn_triangles >= kTrianglesPerFinish) {
      glFinish();
      undrawn_triangles = 0;
    }
  }

  for (const GLenum capability : {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_CULL_FACE}) glDisable(capability);
  copy(samples_.id(), column.framebuffer.id(), in_samples);
}

}  // namespace rilobix
