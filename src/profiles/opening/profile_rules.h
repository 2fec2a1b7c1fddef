#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/stored_profiles.h"
#include "engine/base/math.h"
#include "profiles/opening/warnings.h"

namespace rilobix {

using StoredProfiles::ListedProfile;
using Users = StoredProfiles::Listing;

// Whether the save store accepts the name, and its photo would not be the temporary one.
bool is_usable_profile_name(std::string_view name);
// What keeps a typed name from being a new profile's, or nothing when it can be one.
std::optional<warning_reason> name_fault(std::string_view name);

// The stamp of a session that starts now.
std::string new_session_stamp();

// Leaves nothing of the previous learner, and does not save.
void become_new_learner(Player& player, std::string name, std::string first_scene);

// When the profile was last launched; nothing when its stamp cannot be read.
std::optional<DateTime> stamp_time(const ListedProfile& user);

// The first that is flagged as such, else the one with the latest session stamp; null without any.
std::shared_ptr<ListedProfile> last_user(const Users& users);

// Opaque; nothing for a profile without a colour.
std::optional<Color> tile_color(const ListedProfile& user);
// The first of the palette that no user has, or grey.
Color free_tile_color(std::span<const Color> palette, const Users& users);

}  // namespace rilobix
