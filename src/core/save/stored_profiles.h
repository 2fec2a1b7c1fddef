#pragma once

#include <memory>
#include <vector>

#include "core/records/user_data.h"
#include "engine/scene/event.h"

// The profiles on this device, for the pages that show them and the uploads that go through them.
namespace rilobix::StoredProfiles {

// Those that load.
std::vector<std::shared_ptr<UserData>> FindUsers();

// Takes the last-user flag from every stored profile, gives it to `player` and saves the player.
void SetAsTheLastUser(Player& player);

// The profile chosen in the opening scene, or null.
std::shared_ptr<UserData>& selectedUserData();

// The tap that launches the selected profile. The opening page raises it after its own listeners, which
// have loaded the profile by then, however late the page started; the session recorder listens to it.
Event<>& launch_tapped();

}  // namespace rilobix::StoredProfiles
