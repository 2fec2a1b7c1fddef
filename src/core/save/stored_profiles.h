#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/records/user_data.h"
#include "engine/scene/event.h"

// The profiles on this device, for the pages that show them and the uploads that go through them.
namespace rilobix::StoredProfiles {

// What the pages show of a stored profile, a few hundred bytes where the whole record of a learner with a
// year of progress takes more than a megabyte. It is never written back: whatever changes a stored profile
// loads it just before writing it.
struct ListedProfile {
  std::string playerName;  // that of its file
  StoredText languageApp;
  StoredText fileName;  // the session stamp
  StoredText photo_de_Profil = kAbsent;
  StoredArray<float> color = kAbsent;
  bool latestUser = false;
  bool has_unsent_sessions = false;
};

using Listing = std::vector<std::shared_ptr<ListedProfile>>;

ListedProfile listing_of(const UserData& user);

// Those that load, in the folder's order, with those whose file the disk refused. A file is read whole, so
// that one that does not load is left out, unless the kept listing (profile_listing.h) holds it as it is
// now. Only its listing is kept. Writes nothing: a start that does not hold the home calls it.
Listing FindUsers();

// After a save of a listed profile, so that the listing to be kept holds it as it is now.
void relist(const UserData& user);

// Writes the listing that the last FindUsers made, when it differs from the one kept. Only the run that holds
// the home may call it. A refusal of the disk is no fault: the profiles are read again next time.
void keep_listing();

// Takes the last-user flag from every stored profile, gives it to `player` and saves the player. Only the
// profiles that hold the flag are read and written: those that the last listing found flagged, and those
// given the flag since.
void SetAsTheLastUser(Player& player);

// Removes the profile's file, the photo that its file names, and its recordings; throws when one of them
// stays.
void Delete(const ListedProfile& profile);

// The profile chosen in the opening scene, or null.
std::shared_ptr<ListedProfile>& selectedUserData();

// The tap that launches the selected profile. The opening page raises it after its own listeners, which
// have loaded the profile by then, however late the page started; the session recorder listens to it.
Event<>& launch_tapped();

}  // namespace rilobix::StoredProfiles
