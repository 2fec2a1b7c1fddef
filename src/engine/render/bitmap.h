#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// Eight bits a channel; the colour is not multiplied by the alpha.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  // To and from the form that GL and FreeType work in.
  Pixel multiplied_by_alpha() const;
  Pixel divided_by_alpha() const;

  bool operator==(const Pixel&) const = default;
};

// A picture in main memory. Rows run from the top down, as in picture files.
class Bitmap {
 public:
  // Larger pictures are refused before any memory is spent on them.
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  // Throws, as the constructor does, if a side is negative or above `kMaxSide`.
  static void check_size(double width, double height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  std::span<Pixel> pixels() { return pixels_; }
  std::span<const Pixel> pixels() const { return pixels_; }
  std::span<Pixel> row(int y) { return pixels().subspan(y * width_, width_); }
  std::span<const Pixel> row(int y) const { return pixels().subspan(y * width_, width_); }
  Pixel& at(int x, int y) { return pixels_[y * width_ + x]; }
  Pixel at(int x, int y) const { return pixels_[y * width_ + x]; }

  // The part whose top-left pixel is (x, y), cut to what lies inside the picture.
  Bitmap cropped(int x, int y, int width, int height) const;
  // Each new pixel is the average of the area that it covers.
  Bitmap resized(int width, int height) const;
  // Upside down.
  Bitmap flipped() const;

  bool operator==(const Bitmap&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Decodes the bytes of a PNG, JPEG or SVG file, told apart by content. Throws if they are none of these,
// damaged or too large.
Bitmap decode_bitmap(std::string_view bytes);
// The width and height of a PNG or JPEG from its header, without decoding its pixels. Throws as
// `decode_bitmap` would if the bytes are neither, too large, or a PNG that is cut short.
struct BitmapSize {
  int width = 0, height = 0;
};
BitmapSize read_bitmap_size(std::string_view bytes);
// As `decode_bitmap`; errors name the file. A file of more than kLargestPictureFile bytes, far more than a
// photo of the largest size takes, is refused before it is read, here and by Texture::load.
inline constexpr std::uintmax_t kLargestPictureFile = 48 << 20;
Bitmap load_bitmap(const std::filesystem::path& file);

// The encoders return the bytes of a file and may be called from any thread.
std::string encode_png(const Bitmap& bitmap);
std::string encode_jpeg(const Bitmap& bitmap, int quality = 75);

}  // namespace rilobix
