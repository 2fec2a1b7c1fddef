#include "core/save/photo_loading.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace rilobix {

std::shared_ptr<Texture> load_photo(const std::filesystem::path& file) {
  if (std::error_code ignored; !std::filesystem::is_regular_file(file, ignored)) return nullptr;
  try {
    Bitmap photo = load_bitmap(file);
    if (const int longest = std::max(photo.width(), photo.height()); longest > kLongestPhotoSide) {
      const auto reduced = [longest](int side) { return std::max(1, side * kLongestPhotoSide / longest); };
      photo = photo.resized(reduced(photo.width()), reduced(photo.height()));
    }
    return std::make_shared<Texture>(std::move(photo));
  } catch (const std::exception& failure) {
    log::warning("{}", failure.what());
    return nullptr;
  }
}

}  // namespace rilobix
