#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/user_data.h"
#include "engine/base/files.h"
#include "engine/scene/routine.h"

struct stat;

// One save file per profile in the data folder. Loads and saves log their failures and never throw.
namespace rilobix::SaveSystem {

// Whether a profile's files can carry this name and stay inside the data folder.
bool is_valid_name(std::string_view name);
// These throw for a name that is not valid.
std::filesystem::path save_file(std::string_view name);
std::filesystem::path recordings_folder(std::string_view name);
// Where the camera puts the photo of that profile.
std::filesystem::path photo_file(std::string_view name);
// The photo of a learner who is still signing up.
std::filesystem::path ImageFileDestination();

// The names of all save files, readable or not, and of the profiles whose file the disk refused, in
// dictionary order. Throws when the folder cannot be listed, unless it is missing.
std::vector<std::string> stored_names();
// Whether there is a save file of that name, readable or not, or a profile whose file the disk refused.
bool is_taken(std::string_view name);
// Whether the disk refused the last save of that profile, so that what is held of it here is newer than its
// file. This is the one record of what the disk refused.
bool holds_unwritten(std::string_view name);
// Whether its file holds the profile as its readers see it: no copy of it waits to be written and the disk
// refused none.
bool is_written(std::string_view name);
// A number that grows with every save asked of that profile, written or not; 0 before the first.
std::uint64_t last_asked(std::string_view name);
// How often a profile of that name has been deleted in this run. Work that waits can tell by it that the
// profile it began with is gone, even when a new learner has taken the name since.
int deletions_of(std::string_view name);

// What tells one version of a save file from another without reading it. Every save renames a new file
// into place, so a save changes the inode even when the size and the time stay.
// Of the save file, following a link; none unless it is a regular file.
std::optional<files::Stamp> stamp_of(std::string_view name);
// Where StoredProfiles keeps what the chooser shows of each profile.
std::filesystem::path listing_file();
// Where the uploads keep what the server accepted since each profile was written (upload_journal.h).
std::filesystem::path journals_folder();

// The profile of that name as it stands, encoded: the copy that the disk refused, or else its file, which is
// read only when it is a regular file no larger than any profile can be (files::TooLarge otherwise). Throws
// when there is neither.
std::string stored_bytes(std::string_view name);

// Null when there is no readable file. Without a name, the live learner's. A file larger than any profile can
// be is left unread, with a warning once a run. What the profile's journal of uploads holds is folded in.
std::shared_ptr<UserData> LoadDataByName(std::string_view name);

// A save is all or nothing: false leaves the file as it was. It is refused when the learner's name is that of
// a profile which the learner was neither loaded from nor first saved to, so that nobody's progress is ever
// overwritten with another's. When the disk refuses a save of the learner, they are told once on screen in
// their own language, and again only after a save of theirs has gone through; the name is theirs all the
// same, and they are `Player::unsaved` until a save goes through.
bool SavePlayerByName(Player& player);
bool SavePlayer();
// The one deliberate way to put the learner in the place of a stored profile.
bool overwrite_with(Player& player);
// A file that the disk refuses is kept in memory: it is listed and read in the place of the one on disk, and
// written with the next save that goes through, or by write_unwritten, which the quit calls. A deletion drops
// it.
//
// Every save of a profile is written on a thread of its own, in the order they were asked; a copy asked while
// an older one of the same profile waits there takes its place, so the last asked is the one written. Until
// then, the newest copy asked is what the readers above see. SaveUserData waits for its write.
bool SaveUserData(const UserData& data);
// The same while frames go on, for work that needs no answer at once: the encoding and the disk's syncs
// of a large profile would hold a frame. The save is asked at the call; the task awaits its write.
TaskOf<bool> save_in_background(UserData data);
// The same for what is chosen again at the next start, such as a tile's colour: where the disk refuses it,
// nothing is kept that was not held before, so that a full disk holds no copy of a classroom's profiles.
bool save_or_forget(const UserData& data);
void write_unwritten();

// These remove the file, the photo, the recordings and the journal of uploads, and throw when one of them
// stays. A file that the device refuses to remove leaves everything as it was: the profile is not deleted.
// A learner who was loaded from that file is reset. The photo goes only when it is the profile's own
// (photo_owner.h).
void DeleteUser(const UserData& data);
// The photo is the live learner's, provided that is the named one.
void DeletePlayerByName(std::string name);
// Symbolic links are removed, never followed.
void DeleteDirectory(const std::filesystem::path& folder);
void deleteTheTemporaryImage();

}  // namespace rilobix::SaveSystem
