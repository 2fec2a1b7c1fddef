#include "engine/render/texture.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/svg.h"
#include "engine/scene/assets.h"

namespace rilobix {
namespace {

// The width of a canvas, in its units.
constexpr float kCanvasWidth = 1280;

struct SvgPixels {
  float per_unit = 1;
  // A picture as wide as a canvas is a background, which fills the window and is never shown smaller: its
  // smaller levels would only hold a third more memory.
  bool background = false;
};

// Twice the natural size, but no more than fills the window. Small pictures without a border get more:
// they are often shown enlarged.
SvgPixels svg_pixels(const SvgHeader& header) {
  const Vec2 window = renderer().screen_size();
  const float most_pixels = std::clamp(std::max(window.x, window.y * 16 / 9), kCanvasWidth, 2 * kCanvasWidth);
  constexpr float kFewestPixels = 256;
  const float side = std::max(header.size.x, header.size.y);
  const float wanted = header.border == Border{} ? std::max(2.0f, std::ceil(kFewestPixels / side)) : 2;
  return {std::min(wanted, most_pixels / side), header.size.x >= kCanvasWidth};
}

bool all_opaque(const Bitmap& bitmap) {
  return std::ranges::all_of(bitmap.pixels(), [](Pixel pixel) { return pixel.a == 255; });
}

int halved(int side, int halvings) { return std::max(1, side >> halvings); }

// Colours multiplied by their alpha, the form that GL works in.
std::vector<Pixel> in_gl_form(std::span<const Pixel> pixels) {
  std::vector<Pixel> multiplied(pixels.size());
  std::ranges::transform(pixels, multiplied.begin(), &Pixel::multiplied_by_alpha);
  return multiplied;
}

// Sends rows in GL's form to the rows [begin, begin + count) of a level of the bound texture.
void send_rows(const Pixel* rows, int width, int begin, int count, int level = 0) {
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, begin, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rows);
}

// Sends the rows [begin, end) to the bound texture.
void upload_rows(const Bitmap& bitmap, int begin, int end, bool opaque) {
  const auto rows = bitmap.pixels().subspan(begin * bitmap.width(), (end - begin) * bitmap.width());
  send_rows(opaque ? rows.data() : in_gl_form(rows).data(), bitmap.width(), begin, end - begin);
}

// Each pixel is the mean of the four that it covers, which is how colours in GL's form mix. An odd last row
// or column is left out, as GL's size of the level leaves it out.
std::vector<Pixel> next_level(std::span<const Pixel> level, int width, int height) {
  const int half_width = halved(width, 1), half_height = halved(height, 1);
  std::vector<Pixel> half(static_cast<std::size_t>(half_width) * half_height);
  for (int y = 0; y < half_height; ++y) {
    const Pixel* top = &level[std::min(2 * y, height - 1) * width];
    const Pixel* bottom = &level[std::min(2 * y + 1, height - 1) * width];
    for (int x = 0; x < half_width; ++x) {
      const int left = std::min(2 * x, width - 1), right = std::min(2 * x + 1, width - 1);
      const auto mean = [&](std::uint8_t Pixel::*channel) {
        return static_cast<std::uint8_t>(
            (top[left].*channel + top[right].*channel + bottom[left].*channel + bottom[right].*channel + 2) /
            4);
      };
      half[y * half_width + x] = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
    }
  }
  return half;
}

// Not glGenerateMipmap: under software GL it cost 140 ms at every start, whether the driver's cache was kept
// or not.
void send_smaller_levels(const Bitmap& top, bool opaque) {
  const std::vector<Pixel> multiplied = opaque ? std::vector<Pixel>() : in_gl_form(top.pixels());
  std::span<const Pixel> level = opaque ? top.pixels() : multiplied;
  std::vector<Pixel> smaller;
  for (int index = 1, width = top.width(), height = top.height(); width > 1 || height > 1; ++index) {
    smaller = next_level(level, width, height);
    level = smaller;
    width = halved(width, 1);
    height = halved(height, 1);
    send_rows(smaller.data(), width, 0, height, index);
  }
}

// Down to one pixel, as GL counts them.
int level_count(int width, int height) {
  return std::bit_width(static_cast<unsigned>(std::max(width, height)));
}

}  // namespace

Texture::Texture(Bitmap bitmap, Mipmaps mipmaps) : mipmaps_(mipmaps) { set_bitmap(std::move(bitmap)); }

Texture::Texture(int width, int height) : width_(width), height_(height) {}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
  std::string bytes = files::read_at_most(file, kLargestPictureFile, "a picture").bytes;
  try {
    return decode(std::move(bytes));
  } catch (const Error& error) {
    throw Error("{}: {}", file.string(), error.what());
  }
}

std::shared_ptr<Texture> Texture::decode(std::string bytes) {
  std::shared_ptr<Texture> texture;
  if (is_svg(bytes)) {
    const SvgHeader header = read_svg_header(bytes);
    const SvgPixels svg = svg_pixels(header);
    const glm::ivec2 pixels = glm::max(glm::round(header.size * svg.per_unit), Vec2(1));
    texture.reset(new Texture(pixels.x, pixels.y));
    texture->vector_ = true;
    texture->pixels_per_unit_ = svg.per_unit;
    texture->border_ = header.border;
    texture->mipmaps_ = svg.background ? Mipmaps::kNo : Mipmaps::kYes;
  } else {
    const BitmapSize size = read_bitmap_size(bytes);
    texture.reset(new Texture(size.width, size.height));
    texture->mipmaps_ = Mipmaps::kYes;
  }
  texture->file_ = std::move(bytes);
  return texture;
}

std::shared_ptr<Texture> Texture::load(const AssetFile& file) { return load(file.path); }

const Bitmap& Texture::bitmap() const {
  if (file_.empty() || !bitmap_.empty()) return bitmap_;
  try {
    bitmap_ = vector_ ? rasterize_svg(file_, Vec2(width_, height_)) : decode_bitmap(file_);
  } catch (const Error& error) {
    log::error("the picture \"{}\": {}", name, error.what());
    bitmap_ = Bitmap(width_, height_);
  }
  opaque_ = all_opaque(bitmap_);
  return bitmap_;
}

bool Texture::opaque() const {
  if (!interface_.handle && !material_.handle) bitmap();
  return opaque_;
}

void Texture::set_bitmap(Bitmap bitmap) {
  if (bitmap.empty()) throw Error("a texture needs at least one pixel");
  if (bitmap.width() != width_ || bitmap.height() != height_) {
    interface_ = {};
    material_ = {};
  }
  file_.clear();
  bitmap_ = std::move(bitmap);
  width_ = bitmap_.width();
  height_ = bitmap_.height();
  opaque_ = all_opaque(bitmap_);
  mark_stale(0, height_);
}

void Texture::write(int x, int y, const Bitmap& part) {
  bitmap();
  file_.clear();
  if (x < 0 || y < 0 || x + part.width() > bitmap_.width() || y + part.height() > bitmap_.height()) {
    throw Error("the part to write lies outside the texture");
  }
  for (int row = 0; row < part.height(); ++row)
    std::ranges::copy(part.row(row), bitmap_.row(y + row).begin() + x);
  opaque_ = opaque_ && all_opaque(part);
  mark_stale(y, y + part.height());
}

void Texture::mark_stale(int begin_row, int end_row) {
  ++revision_;
  for (Upload* upload : {&interface_, &material_}) {
    const bool fresh = upload->stale_begin == upload->stale_end;
    upload->stale_begin = fresh ? begin_row : std::min(upload->stale_begin, begin_row);
    upload->stale_end = fresh ? end_row : std::max(upload->stale_end, end_row);
  }
}

void Texture::bind(int unit, Use use) const {
  bind(unit, use, use == Use::kMaterial ? renderer().texture_limit() : 0);
}

void Texture::bind(int unit, Use use, int halvings) const {
  // Without mipmaps a picture neither repeats nor shrinks, so one copy serves both uses.
  if (mipmaps_ == Mipmaps::kNo) use = Use::kInterface;
  Upload& upload = use == Use::kMaterial ? material_ : interface_;
  if (use == Use::kInterface) halvings = 0;

  glActiveTexture(GL_TEXTURE0 + unit);
  if (upload.handle && upload.halvings == halvings) {
    glBindTexture(GL_TEXTURE_2D, upload.handle.id());
  } else {
    // Decoding holds the decoder's pixels and ours at once, so it comes before the driver's copy is made.
    bitmap();
    upload = {gl::Handle(gl::Handle::Kind::kTexture), halvings, 0, height_};
    allocate(upload, use);
  }
  if (upload.stale_begin != upload.stale_end) refresh(upload);
}

void Texture::allocate(Upload& upload, Use use) const {
  glBindTexture(GL_TEXTURE_2D, upload.handle.id());
  const int width = halved(width_, upload.halvings), height = halved(height_, upload.halvings);
  const int levels = mipmaps_ == Mipmaps::kYes ? level_count(width, height) : 1;
  for (int level = 0; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, halved(width, level), halved(height, level), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  }
  const GLint wrap = use == Use::kMaterial ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Blending two mipmap levels would double the cost of every pixel under software GL.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps_ == Mipmaps::kYes ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

void Texture::refresh(Upload& upload) const {
  const Bitmap& pixels = bitmap();
  Bitmap smaller;
  if (upload.halvings == 0) {
    upload_rows(pixels, upload.stale_begin, upload.stale_end, opaque_);
  } else {
    smaller = pixels.resized(halved(width_, upload.halvings), halved(height_, upload.halvings));
    upload_rows(smaller, 0, smaller.height(), opaque_);
  }
  if (mipmaps_ == Mipmaps::kYes) send_smaller_levels(smaller.empty() ? pixels : smaller, opaque_);
  upload.stale_begin = upload.stale_end = 0;
  if (!file_.empty()) bitmap_ = {};
}

}  // namespace rilobix
