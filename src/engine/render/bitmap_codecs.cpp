/*
 * Turns the bytes of picture files into bitmaps and back through SDL_image. Decoding tells the
 * format by content; SVG is drawn at the size its header gives, while PNG and JPEG first have
 * their headers read, so that a wrong size is refused before the library decodes pixels. Encoding
 * lends the bitmap's pixels to SDL and collects the output in a string. Surfaces and streams are
 * held by owners that free them, also when an error is thrown.
 */
#include <SDL_image.h>
#include <glm/common.hpp>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/owned.h"
#include "engine/render/bitmap.h"
#include "engine/render/svg.h"

namespace rilobix {
namespace {

using SdlSurface = Owned<SDL_Surface, SDL_FreeSurface>;
using SdlStream = Owned<SDL_RWops, SDL_RWclose>;

// The library would start its codecs on first use, which is not safe between threads.
void start_codecs() { [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

// The stream reads the caller's bytes in place, so they must outlive it.
SdlStream stream_over(std::string_view bytes) {
  return SdlStream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

// Reads up to four bytes, the most significant first: 01 02 gives 258. The range is checked, so
// the walks below cannot read past the end.
unsigned big_endian(std::string_view bytes, std::size_t at, std::size_t length) {
  if (at + length > bytes.size()) throw Error("the picture is cut short");
  unsigned value = 0;
  for (const unsigned char byte : bytes.substr(at, length)) value = value << 8 | byte;
  return value;
}

BitmapSize checked(unsigned width, unsigned height) {
  Bitmap::check_size(width, height);
  return {static_cast<int>(width), static_cast<int>(height)};
}

// Walks the chunks up to the last, so that a file cut short is known before its pixels are decoded.
BitmapSize read_png_size(std::string_view bytes) {
  // The first chunk begins at 8, and its data, width before height, at 16. Reading both also
  // proves that there are 24 bytes, which the first look at a chunk's type relies on.
  const BitmapSize size = checked(big_endian(bytes, 16, 4), big_endian(bytes, 20, 4));
  constexpr std::size_t kSignature = 8, kChunkFrame = 12;  // Length, type and check.
  for (std::size_t at = kSignature; bytes.substr(at + 4, 4) != "IEND";) {
    // A chunk's length counts its data alone: a first chunk of 13 bytes at 8 puts the next at 8 +
    // 12 + 13 = 33. The check below then ensures that the next chunk has room for its frame, the
    // last one included.
    at += kChunkFrame + big_endian(bytes, at, 4);
    if (at + kChunkFrame > bytes.size()) throw Error("the picture is damaged: it is cut short");
  }
  return size;
}

// Walks the segments up to the frame header.
BitmapSize read_jpeg_size(std::string_view bytes) {
  // Starts after the two bytes that open a JPEG. The loop ends at a frame header or by a throw,
  // since each round moves on and a read past the end throws.
  for (std::size_t at = 2;;) {
    if (big_endian(bytes, at, 1) != 0xFF) throw Error("the picture is damaged");
    const unsigned marker = big_endian(bytes, at + 1, 1);
    // Frame headers are the markers C0 to CF, except C4, C8 and CC, which mean other things.
    const bool starts_frame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // After the marker come two bytes of length and one of precision, then the height before the
    // width.
    if (starts_frame) return checked(big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2));
    // FF in place of a marker is padding, so it moves on by one byte. Otherwise the length counts
    // its own two bytes but not the marker's: a length of 16 moves on by 18.
    at += marker == 0xFF ? 1 : 2 + big_endian(bytes, at + 2, 2);
  }
}

bool is_png(std::string_view bytes) { return bytes.starts_with("\x89PNG"); }
bool is_jpeg(std::string_view bytes) { return bytes.starts_with("\xFF\xD8"); }

Bitmap to_bitmap(const SdlSurface& decoded) {
  if (!decoded) throw Error("the picture is damaged: {}", SDL_GetError());
  const bool is_rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32;
  // Null if the surface already has the wanted layout, which saves a copy.
  const SdlSurface converted(is_rgba ? nullptr
                                     : SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  const SDL_Surface* rgba = is_rgba ? decoded.get() : converted.get();
  if (!rgba) throw Error("the picture cannot be converted: {}", SDL_GetError());
  Bitmap bitmap(rgba->w, rgba->h);
  // Copied through SDL because a surface's rows may be padded, while those of a Bitmap lie close
  // together.
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch,
                    SDL_PIXELFORMAT_RGBA32, bitmap.pixels().data(), bitmap.width() * sizeof(Pixel));
  return bitmap;
}

// A stream that appends to `bytes`.
SdlStream stream_into(std::string& bytes) {
  SdlStream stream(SDL_AllocRW());
  stream->hidden.unknown.data1 = &bytes;
  stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // Reports every item as written; a smaller count would tell the encoder that writing failed.
    return count;
  };
  // Frees the stream alone; the string belongs to the caller and is read after the stream has
  // closed.
  stream->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

template <typename Save>
std::string encode(const Bitmap& bitmap, Save save) {
  if (bitmap.empty()) throw Error("an empty picture cannot be encoded");
  start_codecs();
  // The surface borrows the bitmap's pixels, so nothing is copied. SDL asks for a pointer to
  // mutable data, hence the cast, though saving only reads them.
  const SdlSurface view(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(bitmap.pixels().data()), bitmap.width(), bitmap.height(), 32,
      bitmap.width() * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32));
  std::string bytes;
  // The temporary stream lives until the whole condition has been evaluated, so it is closed
  // before the bytes are returned.
  if (save(view.get(), stream_into(bytes).get()) != 0)
    throw Error("the picture cannot be encoded: {}", SDL_GetError());
  return bytes;
}

}  // namespace

Bitmap rasterize_svg(std::string_view document, Vec2 size) {
  const glm::ivec2 pixels = glm::round(size);
  Bitmap drawn = to_bitmap(SdlSurface(IMG_LoadSizedSVG_RW(stream_over(document).get(), pixels.x, pixels.y)));
  if (drawn.width() == pixels.x && drawn.height() == pixels.y) return drawn;
  // The library rounds up, which can add an empty row or column.
  return drawn.cropped(0, 0, pixels.x, pixels.y);
}

BitmapSize read_bitmap_size(std::string_view bytes) {
  if (is_png(bytes)) return read_png_size(bytes);
  if (is_jpeg(bytes)) return read_jpeg_size(bytes);
  throw Error("this is not a PNG, JPEG or SVG picture");
}

Bitmap decode_bitmap(std::string_view bytes) {
  if (is_svg(bytes)) return rasterize_svg(bytes, read_svg_header(bytes).size);
  // Called for its checks alone: it throws on an unknown format or a size beyond the limit before
  // any pixel is decoded.
  read_bitmap_size(bytes);
  start_codecs();
  return to_bitmap(SdlSurface(is_png(bytes) ? IMG_LoadPNG_RW(stream_over(bytes).get())
                                            : IMG_LoadJPG_RW(stream_over(bytes).get())));
}

Bitmap load_bitmap(const std::filesystem::path& file) {
  const std::string bytes = files::read_at_most(file, kLargestPictureFile, "a picture").bytes;
  try {
    return decode_bitmap(bytes);
  } catch (const Error& error) {
    throw Error("{}: {}", file.string(), error.what());
  }
}

std::string encode_png(const Bitmap& bitmap) {
  // The 0 tells the library not to close the stream, which its owner in encode does; closing it
  // twice would free it twice.
  return encode(bitmap, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

std::string encode_jpeg(const Bitmap& bitmap, int quality) {
  return encode(bitmap, [quality](SDL_Surface* surface, SDL_RWops* out) {
    return IMG_SaveJPG_RW(surface, out, 0, quality);
  });
}

}  // namespace rilobix
