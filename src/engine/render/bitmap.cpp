/*
 * Holds the pixel arithmetic of pictures in memory: alpha conversion, cropping, scaling and
 * flipping. The operations on a whole picture leave the source as it is and build a new one
 * through the constructor, which checks the size before it allocates.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <utility>

#include "engine/base/error.h"

namespace rilobix {
namespace {

// The source pixels [first, last) under the pixel `index` when `from` of them become `to`.
std::pair<int, int> covered(int index, int from, int to) {
  // Halving 5 pixels to 2 gives [0, 2) and [2, 5), without gap or overlap. When enlarging, a range
  // could come out empty, so it is held to at least one pixel: 2 to 5 reads source pixels 0, 0, 0,
  // 1, 1.
  const int first = index * from / to;
  return {first, std::max(first + 1, (index + 1) * from / to)};
}

// Colours count by their alpha, so that what is invisible does not bleed into edges.
Pixel average(const Bitmap& bitmap, std::pair<int, int> columns, std::pair<int, int> rows) {
  std::uint64_t r = 0, g = 0, b = 0, alpha = 0, count = 0;
  for (int y = rows.first; y < rows.second; ++y) {
    for (int x = columns.first; x < columns.second; ++x) {
      const Pixel pixel = bitmap.at(x, y);
      r += pixel.r * pixel.a;
      g += pixel.g * pixel.a;
      b += pixel.b * pixel.a;
      alpha += pixel.a;
      ++count;
    }
  }
  // Nothing visible is covered, and there is no alpha to divide the colours by.
  if (alpha == 0) return {};
  const auto share = [](std::uint64_t sum, std::uint64_t parts) {
    return static_cast<std::uint8_t>((sum + parts / 2) / parts);
  };
  // Colours are divided by the alpha, but alpha by the number of pixels: opaque red beside a clear
  // pixel stays red 255, with alpha 128.
  return {share(r, alpha), share(g, alpha), share(b, alpha), share(alpha, count)};
}

}  // namespace

Pixel Pixel::multiplied_by_alpha() const {
  // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
  const auto scale = [this](int channel) { return static_cast<std::uint8_t>((channel * a + 127) / 255); };
  return {scale(r), scale(g), scale(b), a};
}

Pixel Pixel::divided_by_alpha() const {
  if (a == 0 || a == 255) return *this;
  const auto scale = [this](int channel) {
    // A channel greater than its alpha would pass 255 and wrap around in eight bits.
    return static_cast<std::uint8_t>(std::min(255, channel * 255 / a));
  };
  return {scale(r), scale(g), scale(b), a};
}

Bitmap::Bitmap(int width, int height, Pixel fill) : width_(width), height_(height) {
  check_size(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

void Bitmap::check_size(double width, double height) {
  // Stated as what is allowed and then negated, so that a NaN, which fails every comparison, is
  // refused too.
  if (!(width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide)) {
    throw Error("a picture of {} by {} pixels is not allowed; the limit is {} each way", width, height,
                kMaxSide);
  }
}

Bitmap Bitmap::cropped(int x, int y, int width, int height) const {
  const int left = std::clamp(x, 0, width_);
  const int top = std::clamp(y, 0, height_);
  // Both edges are cut to the picture before the width is taken: x = -5 with width 20 keeps
  // columns 0 to 14. A part wholly outside, or of negative width, comes out empty.
  Bitmap part(std::clamp(x + width, left, width_) - left, std::clamp(y + height, top, height_) - top);
  for (int line = 0; line < part.height_; ++line) {
    std::ranges::copy(row(top + line).subspan(left, part.width_), part.row(line).begin());
  }
  return part;
}

Bitmap Bitmap::resized(int width, int height) const {
  Bitmap result(width, height);
  if (empty()) return result;
  for (int y = 0; y < height; ++y) {
    const auto rows = covered(y, height_, height);
    for (int x = 0; x < width; ++x) result.at(x, y) = average(*this, covered(x, width_, width), rows);
  }
  return result;
}

Bitmap Bitmap::flipped() const {
  Bitmap result(width_, height_);
  for (int y = 0; y < height_; ++y) std::ranges::copy(row(y), result.row(height_ - 1 - y).begin());
  return result;
}

}  // namespace rilobix
