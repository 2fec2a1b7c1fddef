/*
 * Checks that pictures survive encoding, cropping, shrinking and loading, and that bad files are
 * refused with a message that names the file and the reason. Bitmaps are compared in memory, while
 * the texture tests write files into a temporary folder and load them. The refusal tests put each
 * file through both Texture::load and load_bitmap, which must agree.
 */
#include "engine/render/bitmap.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "support/folders.h"
#include "support/screen.h"

namespace rilobix {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Pixel kOrange{255, 128, 0, 255};
constexpr Pixel kGlass{10, 20, 200, 100};

TEST(Bitmap, SurvivesPngExactlyAndJpegClosely) {
  Bitmap picture(33, 17, kOrange);
  picture.at(32, 0) = kGlass;
  EXPECT_EQ(decode_bitmap(encode_png(picture)), picture);

  const Bitmap photo = decode_bitmap(encode_jpeg(picture, 95));
  EXPECT_EQ(photo.width(), 33);
  EXPECT_EQ(photo.height(), 17);
  // JPEG is lossy and has no alpha, so the colour is compared loosely and far from the translucent
  // pixel at the top right.
  EXPECT_THAT(photo.at(3, 12), looks_like(kOrange));
}

TEST(Bitmap, CropsWithinItselfAndShrinksWithoutDarkEdges) {
  Bitmap picture(4, 4);
  picture.at(3, 3) = kOrange;
  EXPECT_EQ(picture.cropped(3, 3, 10, 10), Bitmap(1, 1, kOrange));
  // Columns -9 to -5 lie wholly outside the picture, so nothing is left, whereas the crop above
  // keeps the one pixel that overlaps.
  EXPECT_TRUE(picture.cropped(-9, 0, 5, 5).empty());
  // One opaque pixel and three clear ones give an alpha of 255 / 4, rounded to 64. The colour is
  // weighted by alpha, so the clear black pixels do not darken the orange.
  EXPECT_EQ(picture.resized(2, 2).at(1, 1), (Pixel{255, 128, 0, 64}));
}

TEST(Texture, AnSvgKeepsItsSizeAndBorderButHasMorePixels) {
  const Installed<RenderState> render;
  const TempFolder folder;
  const auto panel = Texture::load(folder.write("panel.svg", R"(<?xml version="1.0"?>
    <svg stroke-width="9" viewBox="0 0 40 20" data-border='1 2 3 4'>
      <rect width="20" height="20" fill="#ff8000"/></svg>)"));
  // The size comes from the viewBox, and the stroke-width before it must not be taken for a width.
  EXPECT_EQ(panel->size(), Vec2(40, 20));
  EXPECT_EQ(panel->border(), (Border{1, 2, 3, 4}));
  EXPECT_EQ(panel->width(), 80);
  // At two pixels per unit the 20-unit rectangle ends at column 39, so column 42 is clear.
  EXPECT_EQ(panel->bitmap().at(39, 39), kOrange);
  EXPECT_EQ(panel->bitmap().at(42, 39).a, 0);
}

TEST(Texture, BadPicturesAreRefusedByName) {
  const std::string png = encode_png(Bitmap(64, 64, kOrange));
  const std::string jpeg = encode_jpeg(Bitmap(64, 64, kOrange));
  // The two patched bytes belong to the stored dimensions. Byte 17 of a PNG is in its width, which
  // grows from 64 to 0x7F0040, and the fifth byte after the start of the JPEG frame marker is the
  // high byte of its height, which becomes 0x7F40.
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "not a PNG"},
      {"GIF89a", "not a PNG"},
      {png.substr(0, 10), "cut short"},
      {png.substr(0, png.size() / 2), "damaged"},
      {std::string(png).replace(17, 1, "\x7F"), "limit"},
      {jpeg.substr(0, 30), "cut short"},
      {std::string(jpeg).replace(jpeg.find("\xFF\xC0") + 5, 1, "\x7F"), "limit"},
      {"<svg width='9' height='9'><rect", "incomplete"},
      {"<svg width='nan' height='9'></svg>", "needs a width"},
      {"<svg width='1e9' height='9'></svg>", "limit"},
      {"<svg width='9' height='9' data-border='1 2'></svg>", "data-border"},
  };
  const TempFolder folder;
  for (const auto& [bytes, reason] : cases) {
    // Every case uses the same name, so the SVG and JPEG reasons can only come from the contents
    // and not from the extension.
    const auto file = folder.write("bad.png", bytes);
    const auto refused = ThrowsMessage<Error>(AllOf(HasSubstr("bad.png"), HasSubstr(reason)));
    EXPECT_THAT([&] { Texture::load(file); }, refused);
    EXPECT_THAT([&] { load_bitmap(file); }, refused);
  }
}

// The file is a small picture made sparse up to each size, so that it takes no room on the disk.
TEST(Texture, APictureFileJustBeyondTheBoundIsRefusedUnread) {
  constexpr std::uintmax_t kLargest = 48 << 20;
  const TempFolder folder;
  const auto file = folder.write("large.png", encode_png(Bitmap(4, 4, kOrange)));
  // The size in the message is rounded up: one byte beyond 48 MB is reported as 49 MB. At the
  // bound itself, the zeros that follow the PNG data do no harm.
  for (const std::uintmax_t size : {kLargest, kLargest + 1}) {
    std::filesystem::resize_file(file, size);
    if (size == kLargest) {
      EXPECT_EQ(load_bitmap(file).width(), 4);
      EXPECT_EQ(Texture::load(file)->width(), 4);
    } else {
      const auto refused =
          ThrowsMessage<Error>(HasSubstr("large.png: a picture may take 48 MB, and this one takes 49 MB"));
      EXPECT_THAT([&] { load_bitmap(file); }, refused);
      EXPECT_THAT([&] { Texture::load(file); }, refused);
    }
  }
}

}  // namespace
}  // namespace rilobix
