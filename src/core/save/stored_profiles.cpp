#include "core/save/stored_profiles.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "core/core_state.h"
#include "core/learner/player.h"
#include "core/save/profile_listing.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace rilobix::StoredProfiles {
namespace {

namespace fs = std::filesystem;

std::optional<std::set<std::string>>& flagged_names() { return core_state().saves.last_users; }

// A listing of 100 learners takes some 20 kB.
constexpr std::uintmax_t kLargestListing = 1 << 20;

// By name, the entries of the kept listing that may be trusted: a file that changed since the listing was
// written has another stamp, and one whose time is not before the listing's may have changed in the same
// tick of the clock, so it is read again. Any fault leaves the listing out.
std::map<std::string, ListingEntry> read_kept_listing() {
  std::map<std::string, ListingEntry> kept;
  try {
    const files::BoundedRead file =
        files::read_at_most(SaveSystem::listing_file(), kLargestListing, "a listing", files::Links::refuse);
    const std::int64_t written = file.stamp.changed_ns;
    for (ListingEntry& entry : decode_listing(file.bytes)) {
      if (entry.stamp.changed_ns < written) kept.try_emplace(entry.profile.playerName, std::move(entry));
    }
  } catch (const std::exception& failure) {
    if (std::error_code ignored; fs::exists(fs::symlink_status(SaveSystem::listing_file(), ignored)))
      log::warning("the profiles are read without their listing: {}", failure.what());
  }
  return kept;
}

}  // namespace

ListedProfile listing_of(const UserData& user) {
  return {.playerName = user.playerName,
          .languageApp = user.languageApp,
          .fileName = user.fileName,
          .photo_de_Profil = user.photo_de_Profil,
          .color = user.color,
          .latestUser = user.latestUser,
          .has_unsent_sessions = !user.sessions.empty()};
}

Listing FindUsers() {
  Listing users;
  std::set<std::string> flagged;
  CoreState::Saves::ListingMade& made = core_state().saves.listing_made;
  made = {};
  try {
    const std::map<std::string, ListingEntry> kept = read_kept_listing();
    for (const std::string& name : SaveSystem::stored_names()) {
      const auto stamp = SaveSystem::stamp_of(name);
      // What the disk refused is newer than its file, which the next listing reads again.
      const bool as_on_disk = stamp && SaveSystem::is_written(name);
      const auto known = kept.find(name);
      const bool trusted = as_on_disk && known != kept.end() && known->second.stamp == *stamp;
      std::optional<ListedProfile> listed;
      if (trusted) {
        listed = known->second.profile;
        listed->playerName = name;
      } else if (const auto user = SaveSystem::LoadDataByName(name)) {
        listed = listing_of(*user);
      }
      if (listed && as_on_disk) {
        made.entries.push_back({*stamp, *listed});
        made.differs = made.differs || !trusted;
      }
      if (!listed) continue;
      if (listed->latestUser) flagged.insert(name);
      users.push_back(std::make_shared<ListedProfile>(std::move(*listed)));
    }
    // Entries that were all trusted are the kept listing's own, so the same number means the same files.
    made.differs = made.differs || made.entries.size() != kept.size();
  } catch (const std::exception& failure) {
    log::error("error while trying to find users! {}", failure.what());
    made = {};
    return {};
  }
  flagged_names() = std::move(flagged);
  return users;
}

void relist(const UserData& user) {
  CoreState::Saves::ListingMade& made = core_state().saves.listing_made;
  const auto entry =
      std::ranges::find(made.entries, user.playerName, [](auto& each) { return each.profile.playerName; });
  const auto stamp = SaveSystem::stamp_of(user.playerName);
  if (entry == made.entries.end() || !stamp || !SaveSystem::is_written(user.playerName)) return;
  *entry = {*stamp, listing_of(user)};
  made.differs = true;
}

void keep_listing() {
  CoreState::Saves::ListingMade& made = core_state().saves.listing_made;
  if (!made.differs) return;
  try {
    files::write(SaveSystem::listing_file(), encode_listing(made.entries));
    made.differs = false;
  } catch (const std::exception& failure) {
    log::warning("the profiles will be read again at the next start: {}", failure.what());
  }
}

void SetAsTheLastUser(Player& player) {
  if (!flagged_names()) FindUsers();
  // The player's own file is about to be written whole.
  const auto is_players_file = [&](const std::string& name) {
    return name == player.playerName && player.stored_as == name;
  };
  for (const std::string& name : *flagged_names()) {
    if (is_players_file(name) || !SaveSystem::is_taken(name)) continue;
    const auto user = SaveSystem::LoadDataByName(name);
    if (user && std::exchange(user->latestUser, false)) SaveSystem::SaveUserData(*user);
  }
  player.latestUser = true;
  SaveSystem::SavePlayerByName(player);
  flagged_names() = std::set<std::string>{player.playerName};
}

void Delete(const ListedProfile& profile) {
  UserData deleted;
  deleted.playerName = profile.playerName;
  // The photo that the file names, rather than one that a listing claims.
  const auto stored = SaveSystem::LoadDataByName(profile.playerName);
  deleted.photo_de_Profil = stored ? stored->photo_de_Profil : profile.photo_de_Profil;
  SaveSystem::DeleteUser(deleted);
}

std::shared_ptr<ListedProfile>& selectedUserData() { return core_state().saves.selected; }

Event<>& launch_tapped() { return core_state().saves.launch_tapped; }

}  // namespace rilobix::StoredProfiles
