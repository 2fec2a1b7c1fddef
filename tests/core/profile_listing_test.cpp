#include "core/save/profile_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <fstream>
#include <functional>
#include <limits>

#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;
using namespace SaveSystem;

// Three learners, written an hour ago and listed since.
class ProfileListing : public SceneTest {
 protected:
  ProfileListing() {
    for (const auto& [name, language] : {std::pair("Léo", "es-ES"), {"Mia", "ar-TU"}, {"Zoé", "en-GB"}})
      store(name, language);
    for (const char* name : {"Léo", "Mia", "Zoé"}) fs::last_write_time(save_file(name), an_hour_ago());
  }

  static fs::file_time_type an_hour_ago() { return fs::file_time_type::clock::now() - std::chrono::hours(1); }
  static void store(const std::string& name, const std::string& language) {
    UserData learner;
    learner.playerName = name;
    learner.languageApp = language;
    learner.color.assign({0.25f, 0.5f, 1});
    SaveUserData(learner);
  }
  // "Léo es-ES, ..." in the order of the listing.
  static std::string listed() {
    std::vector<std::string> users;
    for (const auto& user : StoredProfiles::FindUsers())
      users.push_back(user->playerName + " " + std::string(user->languageApp));
    return text::join(users, ", ");
  }
  // Replaces the bytes of the file and keeps its inode, size and time, as no save does.
  static void overwrite_in_place(const fs::path& file, fs::file_time_type time) {
    const auto size = fs::file_size(file);
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << std::string(size, 'x');
    fs::last_write_time(file, time);
  }

  // Has the kept listing say that the learner speaks another language, as only a listing that is trusted
  // can show.
  static void claim(const std::string& name, const std::string& language) {
    auto entries = StoredProfiles::decode_listing(files::read(listing_file()));
    for (auto& entry : entries) {
      if (entry.profile.playerName == name) entry.profile.languageApp = language;
    }
    files::write(listing_file(), StoredProfiles::encode_listing(entries));
  }

  // In a later tick of the file system's clock than every change before, since the listing trusts a file only
  // when it changed before the listing was written, and that clock is coarser than the machine's.
  void keep_listing() const {
    next_tick();
    StoredProfiles::keep_listing();
  }

  // The kept listing's entry of that learner.
  static StoredProfiles::ListingEntry kept_entry(const std::string& name) {
    for (auto& entry : StoredProfiles::decode_listing(files::read(listing_file()))) {
      if (entry.profile.playerName == name) return entry;
    }
    throw Error("{} is not in the listing", name);
  }
  // Waits for a later tick of the file system's clock than every change before.
  void next_tick() const {
    const fs::path probe = home.path() / "tick";
    files::write(probe, "");
    const files::Stamp before = *files::stamp_of(probe);
    do {
      files::write(probe, "");
    } while (files::stamp_of(probe)->changed_ns == before.changed_ns);
  }

  static constexpr const char* kAll = "Léo es-ES, Mia ar-TU, Zoé en-GB";
};

TEST_F(ProfileListing, AProfileIsReadAgainWheneverItsFileMayHaveChanged) {
  EXPECT_EQ(listed(), kAll);
  EXPECT_FALSE(fs::exists(listing_file())) << "listing writes nothing";

  struct Change {
    const char* what;
    std::function<void()> make;
    const char* listed;
  };
  const Change changes[] = {
      {"none: the listing is trusted, and the file not even read", [] { claim("Mia", "xx-XX"); },
       "Léo es-ES, Mia xx-XX, Zoé en-GB"},
      {"its bytes replaced in place by another program, which set its time back",
       [] { overwrite_in_place(save_file("Mia"), fs::last_write_time(save_file("Mia"))); },
       "Léo es-ES, Zoé en-GB"},
      {"a save", [] { store("Zoé", "fr-FR"); }, "Léo es-ES, Mia ar-TU, Zoé fr-FR"},
      {"a save that the disk refused, which leaves the file as it was",
       [] {
         const auto create = std::exchange(files::system_calls().create, [](char*) { return -1; });
         store("Zoé", "fr-FR");
         files::system_calls().create = create;
       },
       "Léo es-ES, Mia ar-TU, Zoé fr-FR"},
      {"another file of the same size and time",
       [] {
         const fs::path copy = fs::path(save_file("Mia")) += ".copy";
         fs::copy_file(save_file("Mia"), copy);
         overwrite_in_place(copy, fs::last_write_time(save_file("Mia")));
         fs::rename(copy, save_file("Mia"));
       },
       "Léo es-ES, Zoé en-GB"},
      {"a change in the tick of the clock in which the listing was written",
       [] {
         const auto tick = fs::last_write_time(listing_file());
         fs::last_write_time(save_file("Mia"), tick);
         StoredProfiles::FindUsers();
         StoredProfiles::keep_listing();
         fs::last_write_time(listing_file(), tick);
         overwrite_in_place(save_file("Mia"), tick);
       },
       "Léo es-ES, Zoé en-GB"},
      {"a file removed", [] { fs::remove(save_file("Léo")); }, "Mia ar-TU, Zoé en-GB"},
      {"a file added", [] { store("Ana", "es-ES"); }, "Ana es-ES, Léo es-ES, Mia ar-TU, Zoé en-GB"},
      {"the listing removed", [] { fs::remove(listing_file()); }, kAll},
  };
  for (const Change& change : changes) {
    fs::remove(save_file("Ana"));
    for (const auto& [name, language] : {std::pair("Léo", "es-ES"), {"Mia", "ar-TU"}, {"Zoé", "en-GB"}}) {
      store(name, language);
      fs::last_write_time(save_file(name), an_hour_ago());
    }
    StoredProfiles::FindUsers();
    keep_listing();
    change.make();
    EXPECT_EQ(listed(), change.listed) << change.what;
    logged.take_errors();
  }
}

// The listing is a file in the home like the profiles, as hostile as they may be: whatever it is, the
// profiles are listed as they are, nothing blocks, and the next listing that is kept is whole again.
TEST_F(ProfileListing, AnOddOrHostileListingIsLeftOut) {
  StoredProfiles::FindUsers();
  keep_listing();
  const std::string whole = files::read(listing_file());
  const std::string header = whole.substr(0, whole.find('\n') + 1);
  const auto replace = [](std::string_view bytes) {
    fs::remove_all(listing_file());
    files::write(listing_file(), bytes);
  };
  const std::pair<const char*, std::function<void()>> listings[] = {
      {"garbage", [&] { replace("\x01\xff garbage"); }},
      {"its first line alone", [&] { replace(header); }},
      {"cut short", [&] { replace(whole.substr(0, whole.size() / 2)); }},
      {"a byte after its end", [&] { replace(whole + "x"); }},
      {"a count of profiles beyond all memory", [&] { replace(header + "19:1000000000000000000"); }},
      {"a length beyond its end", [&] { replace(header + "1:1" + "999999999999:x"); }},
      {"a negative length", [&] { replace(header + "1:1" + "-3:Léo"); }},
      {"a text that is not UTF-8", [&] { replace(header + "1:1" + "2:\xc3("); }},
      {"a flag of 2", [&] { replace(text::replace(whole, "1:01:0", "1:21:0")); }},
      {"a sparse file of 2 GB",
       [&] {
         replace(whole);
         fs::resize_file(listing_file(), std::uintmax_t{2} << 30);
       }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo(listing_file().c_str(), 0600), 0); }},
      {"a folder", [] { fs::create_directory(listing_file()); }},
      {"a link to a whole listing elsewhere",
       [&] {
         const fs::path elsewhere = home.write("elsewhere", whole);
         fs::create_symlink(elsewhere, listing_file());
       }},
  };
  for (const auto& [what, make] : listings) {
    fs::remove_all(listing_file());
    make();
    EXPECT_EQ(listed(), kAll) << what;
    keep_listing();
    if (fs::is_regular_file(fs::symlink_status(listing_file()))) {
      EXPECT_EQ(files::read(listing_file()), whole) << what;
    }
    EXPECT_EQ(logged.take_errors(), "") << what;
  }
}

// What a listing that is kept holds of an entry that changed since the last: a profile listed again after a
// save of the chooser's, or read again because its file changed, is written with its new stamp and values.
TEST_F(ProfileListing, TheListingIsWrittenAgainWhenAnEntryChanges) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"listed again after a save",
       [] {
         store("Zoé", "fr-FR");
         StoredProfiles::relist(*LoadDataByName("Zoé"));
       }},
      {"read again at the next start",
       [] {
         store("Zoé", "fr-FR");
         StoredProfiles::FindUsers();
       }},
  };
  for (const auto& [what, change] : changes) {
    store("Zoé", "en-GB");
    StoredProfiles::FindUsers();
    keep_listing();
    ASSERT_EQ(std::string(kept_entry("Zoé").profile.languageApp), "en-GB");
    change();
    keep_listing();
    EXPECT_EQ(std::string(kept_entry("Zoé").profile.languageApp), "fr-FR") << what;
    EXPECT_EQ(kept_entry("Zoé").stamp, *stamp_of("Zoé")) << what;
  }
}

// A file put in the place of the listed one within the tick of the clock in which it was listed has the same
// size and time: its inode alone tells it apart, and it is read.
TEST_F(ProfileListing, AnEntryWhoseFileHasAnotherInodeIsNotTrusted) {
  StoredProfiles::FindUsers();
  keep_listing();
  auto entries = StoredProfiles::decode_listing(files::read(listing_file()));
  for (auto& entry : entries) {
    if (entry.profile.playerName != "Mia") continue;
    entry.stamp.inode += 1;
    entry.profile.languageApp = "xx-XX";
  }
  next_tick();
  files::write(listing_file(), StoredProfiles::encode_listing(entries));
  EXPECT_EQ(listed(), kAll);
}

TEST_F(ProfileListing, AProfileSavedAfterItWasListedIsKeptAsItIsNow) {
  StoredProfiles::FindUsers();
  store("Zoé", "fr-FR");
  fs::last_write_time(save_file("Zoé"), an_hour_ago());
  StoredProfiles::relist(*LoadDataByName("Zoé"));
  keep_listing();
  claim("Zoé", "fr-CA");
  EXPECT_EQ(listed(), "Léo es-ES, Mia ar-TU, Zoé fr-CA") << "from the listing, with the file's new stamp";
}

// A listing can claim what it likes of a file whose stamp it copied; what changes a profile reads the file.
TEST_F(ProfileListing, ADeletionTakesThePhotoThatTheFileNamesAndNotTheListing) {
  StoredProfiles::FindUsers();
  keep_listing();
  const fs::path picture = home.write("profiles/cat.png", "x");
  auto entries = StoredProfiles::decode_listing(files::read(listing_file()));
  for (auto& entry : entries) entry.profile.photo_de_Profil = picture.string();
  files::write(listing_file(), StoredProfiles::encode_listing(entries));
  for (const auto& user : StoredProfiles::FindUsers()) {
    if (user->playerName == "Zoé") StoredProfiles::Delete(*user);
  }
  EXPECT_FALSE(is_taken("Zoé"));
  EXPECT_TRUE(fs::exists(picture));
}

// A listing that is kept is read back as it was written, texts and lists that are absent included.
TEST_F(ProfileListing, KeepsWhatTheChooserShows) {
  StoredProfiles::ListedProfile odd{.playerName = "Noé\n1:2",
                                    .languageApp = "",
                                    .fileName = "_2026-03-01_09-00-01",
                                    .photo_de_Profil = kAbsent,
                                    .color = {},
                                    .latestUser = true,
                                    .has_unsent_sessions = true};
  odd.color.assign({-0.0f, std::numeric_limits<float>::quiet_NaN(), 1e-40f});
  StoredProfiles::ListedProfile plain{.playerName = "Léo", .languageApp = kAbsent};
  const std::vector<StoredProfiles::ListingEntry> entries = {
      {{.size = 575'000, .changed_ns = -5, .inode = UINT64_MAX}, odd}, {{}, plain}};
  const auto read = StoredProfiles::decode_listing(StoredProfiles::encode_listing(entries));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].stamp, entries[0].stamp);
  EXPECT_EQ(StoredProfiles::encode_listing(read), StoredProfiles::encode_listing(entries));
  EXPECT_EQ(read[0].profile.playerName, odd.playerName);
  EXPECT_TRUE(read[0].profile.photo_de_Profil.absent());
  EXPECT_FALSE(read[0].profile.languageApp.absent());
  EXPECT_TRUE(read[1].profile.languageApp.absent());
  EXPECT_TRUE(read[1].profile.color.absent());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read[0].profile.color[1]),
            std::bit_cast<std::uint32_t>(odd.color[1]));
  EXPECT_TRUE(read[0].profile.latestUser && read[0].profile.has_unsent_sessions);
}

// Each flag is its own: a learner who is not the last user may have sessions to send, and the other way.
TEST_F(ProfileListing, KeepsEachCombinationOfTheFlags) {
  std::vector<StoredProfiles::ListingEntry> entries;
  for (const bool latest : {false, true}) {
    for (const bool unsent : {false, true})
      entries.push_back({{}, {.playerName = "Léo", .latestUser = latest, .has_unsent_sessions = unsent}});
  }
  const auto read = StoredProfiles::decode_listing(StoredProfiles::encode_listing(entries));
  ASSERT_EQ(read.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(read[i].profile.latestUser, entries[i].profile.latestUser) << i;
    EXPECT_EQ(read[i].profile.has_unsent_sessions, entries[i].profile.has_unsent_sessions) << i;
  }
}

}  // namespace
}  // namespace rilobix
