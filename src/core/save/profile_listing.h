#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"

// A small file beside the profiles that keeps what the chooser shows of each, so that opening the chooser
// reads a hundred learners' files only when they changed. It is a copy that can always be made again from
// the profiles, never the only place of anything.
namespace rilobix::StoredProfiles {

struct ListingEntry {
  files::Stamp stamp;
  ListedProfile profile;
};

std::string encode_listing(const std::vector<ListingEntry>& entries);
// Throws on anything but a whole listing. The bytes may be hostile.
std::vector<ListingEntry> decode_listing(std::string_view bytes);

}  // namespace rilobix::StoredProfiles
