#include "core/save/save_system.h"

#include <map>

#include "core/core_state.h"
#include "core/languages/label_translator.h"
#include "core/learner/player.h"
#include "core/save/photo_owner.h"
#include "core/save/profile_codec.h"
#include "core/save/upload_journal.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/device/android.h"

namespace rilobix::SaveSystem {
namespace {

namespace fs = std::filesystem;

const std::string kExtension = ".rilobix";
// Their names are none that a profile's recordings folder can take.
constexpr std::string_view kListing = ".listing";
constexpr std::string_view kJournals = ".marks";
// The key of the message in the dictionary of the interface.
constexpr std::string_view kCannotSave = "progress_cannot_be_saved";

// A profile that grows by a year of daily play takes under a megabyte. A file above this is none that this
// app wrote, and reading it would take gigabytes of memory and many seconds before the first frame.
constexpr std::uintmax_t kLargestProfile = 32 << 20;

CoreState::Saves& saves() { return core_state().saves; }
std::map<std::string, std::string, std::less<>>& unwritten() { return saves().unwritten; }
Writes& writes() { return saves().writes; }

// Takes in what the writes came to: a refused copy that no newer one replaced is held as the disk refused it.
void settle() {
  for (Written& done : writes().take_written()) {
    const bool newest = writes().last_asked(done.name) == done.ask;
    if (!done.failure.empty()) log::error("{}", done.failure);
    if (newest && done.failure.empty()) unwritten().erase(done.name);
    if (newest && !done.bytes.empty()) unwritten().insert_or_assign(done.name, std::move(done.bytes));
    saves().outcomes[done.name] = {done.ask, done.failure.empty()};
  }
}

// Whether the write of that ask, or of a newer copy that took its place, is done; and then whether it is on
// disk.
std::optional<bool> outcome_of(std::string_view name, std::uint64_t ask) {
  settle();
  const auto found = saves().outcomes.find(name);
  if (found == saves().outcomes.end() || found->second.ask < ask) return std::nullopt;
  return found->second.written;
}

// Asked at once, awaited while frames go on; no ask is a refusal.
TaskOf<bool> written_in_background(std::string name, std::uint64_t ask) {
  if (ask == 0) co_return false;
  // On a virtual clock a write takes no time of its own, as a prompt reply takes none.
  if (app_clock().is_virtual()) writes().wait();
  std::optional<bool> saved;
  const std::function<bool()> done = [&] { return (saved = outcome_of(name, ask)).has_value(); };
  co_await until(done);
  co_return *saved;
}

// A copy that the learner's answers or an upload asked to be written is newer than the file and than what
// the disk refused before it.
std::shared_ptr<const UserData> newest_asked(std::string_view name) {
  settle();
  return writes().newest(name);
}

void tell_the_learner(const Player& player, bool saved) {
  auto& told = saves().told_cannot_save;
  if (saved) {
    told.erase(player.playerName);
  } else if (told.insert(player.playerName).second) {
    android::show_toast(with_direction_marks(in_language(kCannotSave, player.languageApp)));
  }
}

Error bad_name(std::string_view name) {
  return Error("\"{}\" cannot be the name of a profile", text::replace(name, {"\0", 1}, "?"));
}

// By value: both may be members of the learner that is reset here.
void delete_profile(std::string name, std::string photo) {
  if (!is_valid_name(name)) return log::error("{}", bad_name(name).what());
  // A write on its way would put the file back; one that the disk refused is held like any other.
  writes().wait();
  settle();
  // Only a file that is there, so that a profile that the disk refused goes also from a read-only disk. One
  // that the device keeps (a read-only disk, an immutable file) keeps the profile whole: nothing is deleted.
  if (std::error_code ignored; fs::exists(fs::symlink_status(save_file(name), ignored)))
    fs::remove(save_file(name));
  ++saves().deletions[name];
  UploadJournal::remove(name);
  // Not before: a file that the disk keeps would be listed again without the answers that it refused.
  unwritten().erase(name);
  // A learner who takes the name is another child, to be told in turn.
  saves().told_cannot_save.erase(name);
  if (const Ref<Player> player = Player::self();
      player && (player->playerName == name || player->stored_as == name)) {
    player->reset();
  }
  if (photo_owner(name, photo) == PhotoOwner::profile) fs::remove(photo);
  // The folder of "Zoé.rilobix" has the path of Zoé's save file, hence only a real folder.
  if (fs::is_directory(recordings_folder(name))) DeleteDirectory(recordings_folder(name));
}

}  // namespace

bool is_valid_name(std::string_view name) {
  return files::is_plain_name(name) && files::is_plain_name(std::string(name) + kExtension) &&
         text::is_valid(name) && name != kListing && name != kJournals;
}

fs::path listing_file() { return folders().data() / kListing; }

fs::path journals_folder() { return folders().data() / kJournals; }

std::optional<files::Stamp> stamp_of(std::string_view name) {
  return is_valid_name(name) ? files::stamp_of(save_file(name)) : std::nullopt;
}

fs::path recordings_folder(std::string_view name) {
  if (!is_valid_name(name)) throw bad_name(name);
  return folders().data() / name;
}

fs::path save_file(std::string_view name) { return recordings_folder(name) += kExtension; }

fs::path photo_file(std::string_view name) { return recordings_folder(name) += ".png"; }

fs::path ImageFileDestination() { return folders().data() / "Temporarry101.png"; }

std::vector<std::string> stored_names() {
  std::vector<std::string> names;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folders().data(), missing)) {
    const std::string file = entry.path().filename();
    std::error_code ignored;
    if (!file.ends_with(kExtension) || !entry.is_regular_file(ignored)) continue;
    std::string name = file.substr(0, file.size() - kExtension.size());
    if (is_valid_name(name) && !unwritten().contains(name) && !newest_asked(name))
      names.push_back(std::move(name));
  }
  // A folder that was removed under the app lists what the disk refused alone.
  if (missing && missing != std::errc::no_such_file_or_directory)
    throw fs::filesystem_error("cannot list the profiles", folders().data(), missing);
  for (const auto& [name, bytes] : unwritten()) {
    if (!newest_asked(name)) names.push_back(name);
  }
  std::ranges::copy(writes().names(), std::back_inserter(names));
  std::ranges::sort(names, [](const auto& a, const auto& b) { return text::collate(a, b) < 0; });
  return names;
}

bool is_taken(std::string_view name) {
  std::error_code ignored;
  return is_valid_name(name) && (unwritten().contains(name) || newest_asked(name) ||
                                 fs::exists(fs::symlink_status(save_file(name), ignored)));
}

int deletions_of(std::string_view name) {
  const auto& counts = saves().deletions;
  const auto found = counts.find(name);
  return found == counts.end() ? 0 : found->second;
}

bool holds_unwritten(std::string_view name) { return unwritten().contains(name); }

bool is_written(std::string_view name) { return !newest_asked(name) && !holds_unwritten(name); }

std::uint64_t last_asked(std::string_view name) { return writes().last_asked(name); }

std::string stored_bytes(std::string_view name) {
  if (const auto asked = newest_asked(name)) return encode_profile(*asked);
  if (const auto refused = unwritten().find(name); refused != unwritten().end()) return refused->second;
  return files::read_at_most(save_file(name), kLargestProfile, "a profile").bytes;
}

std::shared_ptr<UserData> LoadDataByName(std::string_view name) {
  try {
    if (name.empty()) {
      const Ref<Player> player = Player::self();
      if (!player || player->playerName.absent()) {
        log::error("Player.self.playerName is <b>NULL</b> ");
        return nullptr;
      }
      name = player->playerName;
    }
    if (!is_taken(name)) {
      log::info("{}", stored_names().empty() ? "there is no saved files"
                                             : "Save file not found in " + save_file(name).string());
      return nullptr;
    }
    // A copy that waits for the writes is taken as it is, without encoding and decoding it again.
    const auto asked = newest_asked(name);
    auto data = std::make_shared<UserData>(asked ? *asked : decode_profile(stored_bytes(name)));
    UploadJournal::fold(UploadJournal::read(name), *data);
    // Whatever name a copied or crafted file holds, it is only ever written back to where it came from.
    data->playerName = std::string(name);
    log::info("{}", name);
    return data;
  } catch (const files::TooLarge& failure) {
    if (saves().too_large_warned.emplace(name).second) log::warning("{}; it is left alone", failure.what());
    return nullptr;
  } catch (const std::exception& failure) {
    log::error("error trying to load player #{} : {}", name, failure.what());
    return nullptr;
  }
}

bool SavePlayerByName(Player& player) {
  if (player.stored_as != player.playerName && is_taken(player.playerName)) {
    log::error("the profile \"{}\" was not loaded, so it is not overwritten", player.playerName);
    return false;
  }
  return overwrite_with(player);
}

bool SavePlayer() {
  const Ref<Player> player = Player::self();
  if (!player) log::error("there is no learner to save");
  return player && SavePlayerByName(*player);
}

bool overwrite_with(Player& player) {
  const bool saved = SaveUserData(UserData(player));
  // A refused save is held in memory under the learner's name, which is theirs from then on.
  if (saved || holds_unwritten(player.playerName)) player.stored_as = player.playerName;
  if (is_valid_name(player.playerName)) tell_the_learner(player, saved);
  return saved;
}

bool SaveUserData(const UserData& data) {
  if (!is_valid_name(data.playerName)) {
    log::error("{}", bad_name(data.playerName).what());
    return false;
  }
  // Through the same writes as the uploads', so that no older copy waiting there lands after this one.
  const std::uint64_t ask = writes().ask(data.playerName, std::make_shared<const UserData>(data));
  writes().wait();
  const bool saved = outcome_of(data.playerName, ask).value_or(false);
  if (saved) write_unwritten();
  return saved;
}

TaskOf<bool> save_in_background(UserData data) {
  if (!is_valid_name(data.playerName)) {
    log::error("{}", bad_name(data.playerName).what());
    return written_in_background("", 0);
  }
  std::string name = data.playerName;
  const std::uint64_t ask = writes().ask(name, std::make_shared<const UserData>(std::move(data)));
  return written_in_background(std::move(name), ask);
}

bool save_or_forget(const UserData& data) {
  const bool held = unwritten().contains(data.playerName);
  if (SaveUserData(data)) return true;
  if (!held) unwritten().erase(data.playerName);
  return false;
}

// Each copy on its own: one that cannot be written for a reason of its own holds back no other. The writes
// asked before go first, so that what they refused is among these.
void write_unwritten() {
  writes().wait();
  settle();
  for (auto refused = unwritten().begin(); refused != unwritten().end();) {
    try {
      files::write(save_file(refused->first), refused->second);
      log::info("{} is saved, with what the disk had refused", refused->first);
      refused = unwritten().erase(refused);
    } catch (const std::exception& failure) {
      log::error("{}", failure.what());
      ++refused;
    }
  }
}

void DeleteUser(const UserData& data) { delete_profile(data.playerName, data.photo_de_Profil); }

void DeletePlayerByName(std::string name) {
  const Ref<Player> player = Player::self();
  const std::string photo = player && player->playerName == name ? player->photo_de_Profil : "";
  delete_profile(std::move(name), photo);
}

void DeleteDirectory(const fs::path& folder) {
  if (!fs::is_symlink(folder)) {
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(folder), {});
    for (const fs::directory_entry& entry : entries) {
      std::error_code failure;
      if (fs::is_directory(entry.symlink_status())) {
        DeleteDirectory(entry.path());
      } else if (!fs::remove(entry.path(), failure) && failure) {
        log::error("cannot delete {}: {}", entry.path().string(), failure.message());
      }
    }
  }
  fs::remove(folder);
}

void deleteTheTemporaryImage() { fs::remove(ImageFileDestination()); }

}  // namespace rilobix::SaveSystem
