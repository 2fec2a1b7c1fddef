#pragma once

#include <filesystem>
#include <string_view>

#include "core/save/photo_loading.h"

namespace rilobix {

// Where the photo of that profile belongs. Throws for a name that cannot be a profile's.
std::filesystem::path photo_file(std::string_view profile_name);

// Gives the temporary photo, when there is one, to that profile. Returns photo_file() either way.
std::filesystem::path adopt_temporary_photo(std::string_view profile_name);

// Whether a new photo is the temporary one of a learner who is signing up, or that of the selected profile.
bool& is_registering_new_user();

}  // namespace rilobix
