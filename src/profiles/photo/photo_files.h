#pragma once

#include <filesystem>
#include <string_view>

#include "core/save/photo_loading.h"

namespace rilobix {

class Player;
struct Profile;

// Whether the file may become the photo of the profile of that name (photo_owner.h), empty for a learner
// without a save file. When it may not, the learner is told why, and the caller is to change nothing.
bool may_become_photo(std::string_view profile, const std::filesystem::path& file);
// The same for the live learner, who is the profile it was loaded from or first saved to.
bool may_become_photo(const Player& learner, const std::filesystem::path& file);

// Gives the temporary photo, when there is one, to the new learner, and the path of the learner's photo in
// either case. When that path is another learner's photo, the temporary one stays where it is and the learner
// has none.
void adopt_temporary_photo(Profile& learner);

// Whether a new photo is the temporary one of a learner who is signing up, or that of the selected profile.
bool& is_registering_new_user();

}  // namespace rilobix
