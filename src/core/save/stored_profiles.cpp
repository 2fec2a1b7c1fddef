#include "core/save/stored_profiles.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"

namespace rilobix::StoredProfiles {

std::vector<std::shared_ptr<UserData>> FindUsers() {
  std::vector<std::shared_ptr<UserData>> users;
  try {
    for (const std::string& name : SaveSystem::stored_names()) {
      if (auto user = SaveSystem::LoadDataByName(name)) users.push_back(std::move(user));
    }
  } catch (const std::exception& failure) {
    log::error("error while trying to find users! {}", failure.what());
  }
  return users;
}

void SetAsTheLastUser(Player& player) {
  for (const auto& user : FindUsers()) {
    if (std::exchange(user->latestUser, false)) SaveSystem::SaveUserData(*user);
  }
  player.latestUser = true;
  SaveSystem::SavePlayerByName(player);
}

std::shared_ptr<UserData>& selectedUserData() {
  struct Selection {
    std::shared_ptr<UserData> user;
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
