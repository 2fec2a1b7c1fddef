#include "core/save/stored_profiles.h"

#include <optional>
#include <set>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"

namespace rilobix::StoredProfiles {
namespace {

// The names of the stored profiles that hold the last-user flag; unknown until a listing is made.
struct LastUsers {
  std::optional<std::set<std::string>> flagged;
};

std::optional<std::set<std::string>>& flagged_names() { return service<LastUsers>().flagged; }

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
  try {
    for (const std::string& name : SaveSystem::stored_names()) {
      const auto user = SaveSystem::LoadDataByName(name);
      if (!user) continue;
      users.push_back(std::make_shared<ListedProfile>(listing_of(*user)));
      if (user->latestUser) flagged.insert(name);
    }
  } catch (const std::exception& failure) {
    log::error("error while trying to find users! {}", failure.what());
    return {};
  }
  flagged_names() = std::move(flagged);
  return users;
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
  deleted.photo_de_Profil = profile.photo_de_Profil;
  SaveSystem::DeleteUser(deleted);
}

std::shared_ptr<ListedProfile>& selectedUserData() {
  struct Selection {
    std::shared_ptr<ListedProfile> user;
  };
  return service<Selection>().user;
}

Event<>& launch_tapped() {
  struct Launch {
    Event<> tapped;
  };
  return service<Launch>().tapped;
}

}  // namespace rilobix::StoredProfiles
