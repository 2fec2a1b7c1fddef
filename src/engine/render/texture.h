#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl_handle.h"
#include "engine/scene/asset.h"

namespace rilobix {

struct AssetFile;

// The margins of a picture that keep their size when it is drawn sliced, in canvas units.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;

  bool operator==(const Border&) const = default;
};

// A picture that can be drawn. It needs no GL context until it first is.
class Texture : public Asset {
 public:
  // What a texture is bound for. Only materials repeat, and only they obey the renderer's texture limit.
  enum class Use { kInterface, kMaterial };
  // Pictures that change all the time (video, camera, glyphs) are not worth their mipmaps.
  enum class Mipmaps { kYes, kNo };

  static constexpr std::string_view kExtensions[] = {".png", ".jpg", ".jpeg", ".svg"};

  explicit Texture(Bitmap bitmap, Mipmaps mipmaps = Mipmaps::kYes);

  // Reads a PNG, JPEG or SVG file; throws with its name if it is none of these, is cut short or is too large.
  // The root element of an SVG gives the size, and the border as `data-border="12"` or
  // `data-border="left bottom right top"`.
  static std::shared_ptr<Texture> load(const std::filesystem::path& file);
  static std::shared_ptr<Texture> load(const AssetFile& file);
  // The same from the bytes of such a file.
  static std::shared_ptr<Texture> decode(std::string bytes);

  // In pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // The natural size in canvas units. An SVG has more pixels than that, to stay sharp in a large window.
  Vec2 size() const { return Vec2(width_, height_) / pixels_per_unit_; }
  const Border& border() const { return border_; }
  void set_border(const Border& border) { border_ = border; }

  // Empty for the texture of a render target: ask the target. For a picture read from a file, valid until it
  // is next drawn.
  const Bitmap& bitmap() const;
  // Replaces the picture; the size may change.
  void set_bitmap(Bitmap bitmap);
  // Overwrites the part whose top-left pixel is (x, y), which must lie inside the picture.
  void write(int x, int y, const Bitmap& part);

  // Moves whenever the picture may have changed.
  unsigned revision() const { return revision_; }

  // Whether every pixel is, so that drawing needs no blending.
  bool opaque() const;
  // In GL, v = 0 is the top of a picture (as in glTF) but the bottom of what a render target holds.
  bool bottom_up() const { return bitmap_.empty() && file_.empty(); }

  // Uploads what changed and binds to a texture unit. Shaders read colours multiplied by their alpha. A
  // material obeys the renderer's texture limit.
  void bind(int unit, Use use) const;
  // The same with a material halved `halvings` times each way, without asking the renderer: this serves a
  // thread other than the main one, with textures of its own.
  void bind(int unit, Use use, int halvings) const;

 private:
  friend class RenderTarget;

  // The picture as the GPU holds it for one use.
  struct Upload {
    gl::Handle handle;
    int halvings = 0;
    int stale_begin = 0, stale_end = 0;  // Rows.
  };

  Texture(int width, int height);
  void allocate(Upload& upload, Use use) const;
  void refresh(Upload& upload) const;
  void mark_stale(int begin_row, int end_row);

  // A picture read from a file is turned into pixels only when they are needed, and they are dropped again
  // once the GPU has them: the file's bytes are a small part of its pixels, and most pictures of a scene are
  // drawn once or never.
  std::string file_;
  bool vector_ = false;
  mutable Bitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
  float pixels_per_unit_ = 1;
  Border border_;
  Mipmaps mipmaps_ = Mipmaps::kNo;
  mutable bool opaque_ = false;
  unsigned revision_ = 0;
  mutable Upload interface_;
  mutable Upload material_;
};

}  // namespace rilobix
