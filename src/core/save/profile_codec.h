#pragma once

#include <string>
#include <string_view>

#include "core/records/user_data.h"

namespace rilobix {

// The bytes of a save file.
std::string encode_profile(const UserData& profile);

// Throws on anything but a whole profile. The bytes may be hostile.
UserData decode_profile(std::string_view bytes);

}  // namespace rilobix
