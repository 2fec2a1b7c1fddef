#include "profiles/photo/photo_files.h"

#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/base/service.h"

namespace rilobix {

namespace fs = std::filesystem;

fs::path photo_file(std::string_view profile_name) {
  return SaveSystem::recordings_folder(profile_name) += ".png";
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
