#include "profiles/photo/photo_files.h"

#include <algorithm>

#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/render/texture.h"

namespace rilobix {

namespace fs = std::filesystem;

fs::path photo_file(std::string_view profile_name) {
  return SaveSystem::recordings_folder(profile_name) += ".png";
}

std::shared_ptr<Texture> load_photo(const fs::path& file) {
  if (std::error_code ignored; !fs::is_regular_file(file, ignored)) return nullptr;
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

fs::path adopt_temporary_photo(std::string_view profile_name) {
  const fs::path photo = photo_file(profile_name);
  std::error_code failure;
  if (fs::exists(SaveSystem::ImageFileDestination(), failure))
    fs::rename(SaveSystem::ImageFileDestination(), photo, failure);
  if (failure) log::error("cannot keep the photo as {}: {}", photo.string(), failure.message());
  return photo;
}

bool& is_registering_new_user() {
  struct Flag {
    bool registering = true;
  };
  return service<Flag>().registering;
}

}  // namespace rilobix
