/*
 * Guards photo files against being taken over by another profile, and moves the sign-up's
 * temporary photo to its learner's own path.
 */
#include "profiles/photo/photo_files.h"

#include "core/learner/player.h"
#include "core/save/photo_owner.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/device/android.h"
#include "profiles/profiles_state.h"

namespace rilobix {

namespace fs = std::filesystem;

bool may_become_photo(std::string_view profile, const fs::path& file) {
  if (photo_owner(profile, file) != PhotoOwner::other) return true;
  log::warning("{} is another learner's photo, so it is left as it is", file.string());
  android::show_toast("This picture is another learner's photo.");
  return false;
}

bool may_become_photo(const Player& learner, const fs::path& file) {
  // A learner without a save file is passed as an empty name.
  return may_become_photo(learner.stored_as.value_or(""), file);
}

void adopt_temporary_photo(Profile& learner) {
  const fs::path photo = SaveSystem::photo_file(learner.playerName);
  std::error_code failure;
  // Without a temporary photo the move is skipped, but the path is still set below. It is set
  // after a failed move too, which is only logged.
  if (fs::exists(SaveSystem::ImageFileDestination(), failure)) {
    if (!may_become_photo(learner.playerName, photo)) {
      learner.photo_de_Profil = kAbsent;
      return;
    }
    // A move, so the temporary file is gone afterwards and cannot pass to the next sign-up.
    fs::rename(SaveSystem::ImageFileDestination(), photo, failure);
  }
  if (failure) log::error("cannot keep the photo as {}: {}", photo.string(), failure.message());
  learner.photo_de_Profil = photo.string();
}

bool& is_registering_new_user() { return profiles_state().registering_new_user; }

}  // namespace rilobix
