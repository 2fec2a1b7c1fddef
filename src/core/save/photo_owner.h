#pragma once

#include <filesystem>
#include <string_view>

namespace rilobix {

// Whose a picture is, as far as one profile may use it as its photo. The data folder holds the photos of
// every learner and the one being taken for a learner who signs up, so a picture there is a profile's own
// only when no other profile has it or names it.
enum class PhotoOwner {
  profile,    // the profile's own: it may be written, shown, and deleted with the profile
  elsewhere,  // outside the data folder: it may be shown, and nothing of the profile's ever deletes it
  other,      // another profile's, the sign-up photo, or no picture: it is not to be used or deleted
};

// `profile` names the stored profile that would have the photo, or is empty for a learner without a save
// file. A profile whose save file cannot be read still owns the photo that its name gives.
PhotoOwner photo_owner(std::string_view profile, const std::filesystem::path& file);

}  // namespace rilobix
