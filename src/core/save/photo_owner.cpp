#include "core/save/photo_owner.h"

#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

bool is_picture_name(const fs::path& file) {
  const std::string extension = text::lower(file.extension().string());
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Empty when the folder that would hold it does not exist.
fs::path real_path(const fs::path& file) {
  std::error_code failure;
  fs::path real = fs::weakly_canonical(file, failure);
  return failure ? fs::path() : real;
}

// Also through links, and for files that are yet to be written.
bool same_file(const fs::path& file, const fs::path& other) {
  std::error_code ignored;
  if (fs::equivalent(file, other, ignored)) return true;
  const fs::path real = real_path(file);
  return !real.empty() && real == real_path(other);
}

// Another profile's own photo, or the one its record names.
bool claimed_by_another(std::string_view profile, const fs::path& file) {
  if (same_file(file, SaveSystem::ImageFileDestination())) return true;
  try {
    for (const std::string& name : SaveSystem::stored_names()) {
      if (name == profile) continue;
      if (same_file(file, SaveSystem::photo_file(name))) return true;
      try {
        const std::string named = decode_profile(SaveSystem::stored_bytes(name)).photo_de_Profil;
        if (!named.empty() && named.find('\0') == std::string::npos && same_file(file, named)) return true;
      } catch (const std::exception&) {
        // Then only its name tells which photo is its own.
      }
    }
  } catch (const std::exception&) {
    return true;  // without the list of profiles, any of them may have it
  }
  return false;
}

}  // namespace

PhotoOwner photo_owner(std::string_view profile, const fs::path& file) {
  if (file.native().find('\0') != std::string::npos) return PhotoOwner::other;
  std::error_code no_folder, no_data;
  const fs::path folder = fs::canonical(file.parent_path(), no_folder);
  const fs::path data = fs::canonical(folders().data(), no_data);
  if (no_folder || no_data) return PhotoOwner::elsewhere;
  const fs::path inside = folder.lexically_relative(data);
  if (inside.empty() || *inside.begin() == "..") return PhotoOwner::elsewhere;
  // Below the data folder lie the learners' recordings, and no photo.
  if (inside != ".") return PhotoOwner::other;
  std::error_code ignored;
  if (!is_picture_name(file) || fs::is_directory(fs::symlink_status(file, ignored))) return PhotoOwner::other;
  return claimed_by_another(profile, file) ? PhotoOwner::other : PhotoOwner::profile;
}

}  // namespace rilobix
