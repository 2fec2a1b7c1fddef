#include "engine/render/warm_up.h"

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/draw_list_painter.h"
#include "engine/render/gl.h"
#include "engine/render/render_target.h"
#include "engine/render/world/mesh.h"
#include "engine/render/world/mesh_shader.h"
#include "engine/render/world/world_picture.h"

namespace rilobix {
namespace {

constexpr Vec2 kSize{8, 8};
constexpr Rect kWhole{{0, 0}, kSize};
constexpr Color kHalfSeen{1, 1, 1, 0.5f};

// The driver compiles a program again for each kind of picture that it samples: with smaller levels or
// without, and with each side a power of two or not.
std::vector<std::shared_ptr<const Texture>> one_picture_of_each_kind() {
  std::vector<std::shared_ptr<const Texture>> pictures;
  for (const auto mipmaps : {Texture::Mipmaps::kYes, Texture::Mipmaps::kNo}) {
    for (const int width : {4, 3}) {
      for (const int height : {4, 3}) {
        pictures.push_back(std::make_shared<Texture>(Bitmap(width, height, {255, 255, 255, 255}), mipmaps));
      }
    }
  }
  return pictures;
}

// Each list is painted on its own, so that each draw has the state of its kind.
std::vector<DrawList> one_list_of_each_kind(std::span<const std::shared_ptr<const Texture>> pictures) {
  std::vector<DrawList> lists;
  const auto add = [&](const std::shared_ptr<const Texture>& mask, const Paint& paint) {
    DrawList& list = lists.emplace_back();
    if (mask) list.push_mask(kWhole, mask);
    list.add_rect(kWhole, paint);
    if (mask) list.pop_clip();
  };
  std::vector<std::shared_ptr<const Texture>> fillings{nullptr};
  fillings.insert(fillings.end(), pictures.begin(), pictures.end());
  for (const auto& texture : fillings) {
    add(nullptr, {.texture = texture});
    add(nullptr, {.texture = texture, .color = kHalfSeen});
    for (const auto& mask : pictures) add(mask, {.texture = texture});
  }
  return lists;
}

std::vector<WorldItem> one_item_of_each_kind(std::span<const std::shared_ptr<const Texture>> pictures) {
  auto quad = std::make_shared<Triangles>(unit_quad());
  for (MeshVertex& vertex : quad->edit_vertices()) vertex.weights = {1, 0, 0, 0};
  std::vector<std::shared_ptr<const Texture>> fillings{nullptr};
  fillings.insert(fillings.end(), pictures.begin(), pictures.end());
  std::vector<WorldItem> items;
  for (const std::size_t bones : {std::size_t(1), Mesh::kMaxBones}) {
    for (const auto& texture : fillings) {
      for (const bool tiled : {true, false}) {
        for (const int queue : {Material::kOpaqueQueue, Material::kTransparentQueue}) {
          const Material material{.main_texture = texture, .render_queue = queue, .tiled = tiled};
          items.push_back({quad, material, std::vector<Mat4>(bones, Mat4(1))});
        }
      }
    }
  }
  return items;
}

}  // namespace

void warm_up_programs(std::stop_token stop) {
  const std::vector<std::shared_ptr<const Texture>> pictures = one_picture_of_each_kind();

  DrawListPainter painter;
  RenderTarget target(kSize.x, kSize.y);
  for (const DrawList& list : one_list_of_each_kind(pictures)) {
    for (const bool on_target : {false, true}) {
      if (stop.stop_requested()) return;
      if (on_target) {
        target.bind();
      } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSize.x, kSize.y);
      }
      painter.paint(list, kSize);
    }
  }

  MeshShader shader;
  WorldPicture picture(shader);
  const WorldView view{.to_clip = Mat4(1), .size = kSize};
  for (WorldItem& item : one_item_of_each_kind(pictures)) {
    if (stop.stop_requested()) return;
    picture.draw(view, {std::move(item)});
  }
  glFinish();
}

void warm_up_context() {
  MeshShader shader;
  WorldPicture picture(shader);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  picture.draw_empty({.to_clip = Mat4(1), .size = kSize});
}

}  // namespace rilobix
