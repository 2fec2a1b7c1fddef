#include "engine/render/warm_up.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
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
struct Pictures {
  std::vector<std::shared_ptr<const Texture>> with_levels, without_levels, all;
};

Pictures one_picture_of_each_kind() {
  Pictures pictures;
  for (const auto mipmaps : {Texture::Mipmaps::kYes, Texture::Mipmaps::kNo}) {
    auto& kind = mipmaps == Texture::Mipmaps::kYes ? pictures.with_levels : pictures.without_levels;
    for (const int width : {4, 3}) {
      for (const int height : {4, 3}) {
        kind.push_back(std::make_shared<Texture>(Bitmap(width, height, {255, 255, 255, 255}), mipmaps));
        pictures.all.push_back(kind.back());
      }
    }
  }
  return pictures;
}

// Materials repeat only a picture with smaller levels.
std::vector<WorldItem> one_item_of_each_kind(const Pictures& pictures) {
  auto quad = std::make_shared<Triangles>(unit_quad());
  for (MeshVertex& vertex : quad->edit_vertices()) vertex.weights = {1, 0, 0, 0};
  std::vector<std::pair<std::shared_ptr<const Texture>, bool>> fillings{{nullptr, false}};
  for (const auto& texture : pictures.all) fillings.emplace_back(texture, false);
  for (const auto& texture : pictures.with_levels) fillings.emplace_back(texture, true);

  std::vector<WorldItem> items;
  for (const std::size_t bones : {Mesh::kMaxBones, std::size_t(1)}) {
    for (const auto& [texture, tiled] : fillings) {
      for (const int queue : {Material::kOpaqueQueue, Material::kTransparentQueue}) {
        const Material material{.main_texture = texture, .render_queue = queue, .tiled = tiled};
        items.push_back({quad, material, std::vector<Mat4>(bones, Mat4(1))});
      }
    }
  }
  return items;
}

// Each list is painted on its own, so that each draw has the state of its kind. Masks are drawings, which
// have smaller levels. Translucent pictures without a mask come first, those whose sides are both a power of
// two or neither before the others: what a first frame of the interface draws most, beside a background that
// it compiles itself before any of them.
std::vector<DrawList> one_list_of_each_kind(const Pictures& pictures) {
  std::vector<DrawList> lists;
  const auto add = [&](const std::shared_ptr<const Texture>& mask, const Paint& paint) {
    DrawList& list = lists.emplace_back();
    if (mask) list.push_mask(kWhole, mask);
    list.add_rect(kWhole, paint);
    if (mask) list.pop_clip();
  };
  std::vector<std::shared_ptr<const Texture>> fillings = pictures.all;
  std::ranges::stable_partition(fillings,
                                [](const auto& texture) { return texture->width() == texture->height(); });
  fillings.push_back(nullptr);
  for (const auto& texture : fillings) add(nullptr, {.texture = texture, .color = kHalfSeen});
  for (const auto& texture : fillings) add(nullptr, {.texture = texture});
  for (const auto& texture : fillings) {
    for (const auto& mask : pictures.with_levels) add(mask, {.texture = texture});
  }
  return lists;
}

}  // namespace

// What is drawn on the screen without a mask first, then the world, whose skinned meshes cost the most, then
// the rest of what is drawn on the screen, and last what is drawn into a render target.
void warm_up_programs(std::stop_token stop, WarmUpDraws& draws) {
  const Pictures pictures = one_picture_of_each_kind();
  std::vector<WorldItem> items = one_item_of_each_kind(pictures);
  const std::vector<DrawList> lists = one_list_of_each_kind(pictures);
  draws.planned = static_cast<int>(items.size() + 2 * lists.size());
  const std::size_t unmasked = 2 * (pictures.all.size() + 1);

  DrawListPainter painter;
  RenderTarget target(kSize.x, kSize.y);
  const auto paint = [&](std::span<const DrawList> some, bool on_target) {
    for (const DrawList& list : some) {
      if (stop.stop_requested()) return false;
      if (on_target) {
        target.bind();
      } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSize.x, kSize.y);
      }
      painter.paint(list, kSize);
      ++draws.made;
    }
    return true;
  };
  if (!paint(std::span(lists).first(unmasked), false)) return;

  MeshShader shader;
  WorldPicture picture(shader);
  const WorldView view{.to_clip = Mat4(1), .size = kSize};
  for (WorldItem& item : items) {
    if (stop.stop_requested()) return;
    picture.draw(view, {std::move(item)});
    ++draws.made;
  }

  if (paint(std::span(lists).subspan(unmasked), false) && paint(lists, true)) glFinish();
}

}  // namespace rilobix
