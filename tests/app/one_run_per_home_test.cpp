#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

#include "app/app.h"
#include "core/core_state.h"
#include "core/records/user_data.h"
#include "core/save/save_system.h"
#include "desktop/message_window.h"
#include "engine/base/files.h"
#include "engine/base/service.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "support/folders.h"
#include "support/launch.h"
#include "support/ordinary_user.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// Every entry under the folder, with what a write would change.
std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> listing(const fs::path& folder) {
  std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_symlink()) {
      entries[entry.path()] = {};  // which may lead nowhere
    } else {
      entries[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
  }
  return entries;
}

// The user's own home, with a cache folder of each run's, so that what the first run goes on writing there
// cannot be taken for the second's.
std::vector<std::string> variables(const fs::path& user, std::string_view cache) {
  return {"HOME=" + user.string(), "XDG_DATA_HOME", "XDG_CACHE_HOME=" + (user / cache).string(),
          "RILOBIX_SERVER_URL", "MESA_SHADER_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE",
          // SDL unloads the GL driver at the end, whose memory then looks leaked.
          "ASAN_OPTIONS=detect_leaks=0"};
}

TEST(OneRunPerHome, ASecondStartEndsAtOnceAndWritesNothingAndAKilledRunBlocksNobody) {
  const TempFolder user;
  const fs::path home = user.path() / ".local/share/rilobix";
  std::optional<Launch> first(std::in_place, std::vector<std::string>{}, variables(user.path(), "first"));
  first->wait_for_first_frame();
  // What a write of the first run leaves until it ends, and a start removes as the remains of a killed run.
  std::ofstream(home / "profiles/.writing-Ab12Cd") << "half-way";
  const auto before = listing(home);

  Launch second({}, variables(user.path(), "second"));
  const Launch::Ending ending = second.wait_for_end();
  EXPECT_NE(ending.status, 0);
  EXPECT_THAT(ending.log, testing::HasSubstr("Rilo & Bix is already open on " + home.string()));
  EXPECT_THAT(ending.log, testing::Not(testing::HasSubstr(kFirstFrameShown)));
  EXPECT_EQ(listing(home), before) << "neither the profiles nor the gallery folder";
  EXPECT_FALSE(fs::exists(user.path() / "second")) << "nor the cache";

  first.reset();  // with SIGKILL
  Launch after_the_kill({}, variables(user.path(), "second"));
  after_the_kill.wait_for_first_frame();
  EXPECT_TRUE(after_the_kill.quit());
}

// What the message window of a start says: the text, and the button that closes it, on a line of the log.
struct Said {
  std::string text;
  std::string button;
};
Said message_window(const std::string& log) {
  const std::string box = log.substr(std::min(log.size(), log.find(kMessageBox)));
  const std::string line = box.substr(0, box.find('\n'));
  const std::size_t open = line.rfind(" [");
  if (open == std::string::npos || !line.ends_with(']')) return {line, ""};
  const std::size_t start = std::min(line.size(), std::string_view(kMessageBox).size() + 2);
  return {line.substr(start, open - start), line.substr(open + 2, line.size() - open - 3)};
}

// The learner who played last, and what a second start tells a parent, without the home's path or options.
struct LastLearner {
  const char* name;
  const char* language;  // none: no learner
  const char* message;
  const char* button;
};
void PrintTo(const LastLearner& learner, std::ostream* out) { *out << learner.name; }

class ASecondStart : public testing::TestWithParam<LastLearner> {};

TEST_P(ASecondStart, TellsAParentInTheLastLearnersLanguage) {
  const TempFolder home;
  if (GetParam().language) {
    const Installed<CoreState> saves;
    folders().home = home.path();
    fs::create_directories(folders().data());
    UserData learner;
    learner.playerName = "Lucía";
    learner.languageApp = GetParam().language;
    learner.latestUser = true;
    ASSERT_TRUE(SaveSystem::SaveUserData(learner));
    UserData earlier = learner;
    earlier.playerName = "Zoé";
    earlier.languageApp = "en-GB";
    earlier.latestUser = false;
    ASSERT_TRUE(SaveSystem::SaveUserData(earlier));
    destroy_services();
  }
  const files::Lock first(home.path() / kHomeLock);
  ASSERT_EQ(first.outcome(), files::Lock::Outcome::held);
  const auto before = listing(home.path());

  Launch second({"--home", home.path().string()}, variables(home.path(), "cache"));
  const Launch::Ending ending = second.wait_for_end();
  EXPECT_NE(ending.status, 0);
  EXPECT_THAT(ending.log, testing::HasSubstr("already open on " + home.path().string() +
                                             ". Close it first, or give "
                                             "another --home."));
  const Said said = message_window(ending.log);
  EXPECT_THAT(said.text, testing::StartsWith(GetParam().message));
  EXPECT_THAT(said.text, testing::Not(testing::HasSubstr("--home")));
  EXPECT_THAT(said.text, testing::Not(testing::HasSubstr("\n"))) << "in one language only";
  EXPECT_EQ(said.button, GetParam().button);
  EXPECT_EQ(listing(home.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Learners, ASecondStart,
    testing::Values(
        LastLearner{"InSpanish", "es-ES", "Rilo & Bix ya está abierto. Ciérrelo primero", "De acuerdo"},
        LastLearner{"InTunisianArabic", "ar-TU", "Rilo & Bix مفتوح بالفعل. أغلقه", "حسنًا"},
        LastLearner{"InEnglish", "en-GB", "Rilo & Bix is already open. Close it first", "OK"},
        LastLearner{"InALanguageWithoutTheRow", "de-DE", "Rilo & Bix est déjà ouvert. Fermez-le", "D'accord"},
        LastLearner{"None", nullptr, "Rilo & Bix est déjà ouvert. Fermez-le", "D'accord"}),
    [](const auto& info) { return info.param.name; });

// A lock file that cannot be held, a start on its home, and what that start must leave alone.
struct OddLock {
  const char* name;
  void (*make)(const fs::path& lock, const fs::path& outside);
  bool needs_a_plain_user = false;  // root reads whatever it likes
};
void PrintTo(const OddLock& lock, std::ostream* out) { *out << lock.name; }

class AnOddLockFile : public testing::TestWithParam<OddLock> {};

TEST_P(AnOddLockFile, EndsTheStartBeforeAnythingIsWritten) {
  if (GetParam().needs_a_plain_user && ran_as_an_ordinary_user()) return;
  const TempFolder all;
  const fs::path home = all.path() / "home";
  fs::create_directories(home);
  GetParam().make(home / kHomeLock, all.path() / "outside");
  const auto before = listing(all.path());

  Launch start({"--home", home.string()}, variables(all.path(), "cache"));
  const Launch::Ending ending = start.wait_for_end();
  EXPECT_NE(ending.status, 0);
  EXPECT_THAT(ending.log, testing::HasSubstr("cannot hold " + home.string()));
  EXPECT_THAT(ending.log, testing::Not(testing::HasSubstr(kFirstFrameShown)));
  EXPECT_EQ(
      message_window(ending.log).text,
      "Rilo & Bix ne peut pas ouvrir son dossier, et ne peut donc pas démarrer. Demandez de l'aide à la "
      "personne qui l'a installé.")
      << "in plain words, without the path";
  EXPECT_EQ(listing(all.path()), before) << "neither in the home nor where a link leads";
}

INSTANTIATE_TEST_SUITE_P(
    Locks, AnOddLockFile,
    testing::Values(OddLock{"AFolder",
                            [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
                    OddLock{"AFifo", [](const fs::path& lock,
                                        const fs::path&) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
                    OddLock{"ALinkThatLeadsNowhere",
                            [](const fs::path& lock, const fs::path& outside) {
                              fs::create_directory(outside);
                              fs::create_symlink(outside / kHomeLock, lock);
                            }},
                    OddLock{"ALinkToAPlainFile",
                            [](const fs::path& lock, const fs::path& outside) {
                              fs::create_directory(outside);
                              std::ofstream(outside / kHomeLock) << "";
                              fs::create_symlink(outside / kHomeLock, lock);
                            }},
                    OddLock{"Unreadable",
                            [](const fs::path& lock, const fs::path&) {
                              std::ofstream(lock) << "";
                              fs::permissions(lock, fs::perms::none);
                            },
                            true}),
    [](const auto& info) { return info.param.name; });

// Where nothing can be written no run can write over another's, so a start runs whether or not the home
// holds a lock file or a profiles folder, and says when it holds no lock.
class AReadOnlyHome : public testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(AReadOnlyHome, RunsWithOrWithoutALockFile) {
  const auto [with_a_lock_file, with_a_profiles_folder] = GetParam();
  FullFileSystem disk(1024 * 1024);
  if (disk.path().empty()) GTEST_SKIP() << disk.why_not();
  const fs::path home = disk.path() / "home";
  fs::create_directories(with_a_profiles_folder ? home / "profiles" : home);
  if (with_a_lock_file) std::ofstream(home / kHomeLock) << "";
  disk.set_read_only(true);

  Launch start({"--home", home.string()}, variables(disk.path(), "cache"));
  const std::string log = start.wait_for_first_frame();
  EXPECT_EQ(text::contains(log, "the home is read-only"), !with_a_lock_file);
  EXPECT_TRUE(start.quit());
}

INSTANTIATE_TEST_SUITE_P(LockFile, AReadOnlyHome, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "WithALockFile"
                                                                      : "WithoutALockFile") +
                                  (std::get<1>(info.param) ? "" : "OrProfilesFolder");
                         });

// A write that a kill stopped half-way leaves its temporary file, in the profiles folder or in a learner's
// folder of recordings; a start removes them, and nothing else, nor anything where a link leads.
TEST(AStart, RemovesTheWritesThatAKillLeftHalfWay) {
  const TempFolder all;
  const fs::path profiles = all.path() / "home/profiles";
  const fs::path left[] = {all.write("home/profiles/.writing-Ab12Cd", "half-way"),
                           all.write("home/profiles/Zoé/.writing-Cd34Ef", "half a recording")};
  const fs::path kept[] = {all.write("home/profiles/Zoé/Zoé__M1_L2_0.wav", "a recording"),
                           all.write("home/profiles/Zoé/.writing-Ab12Cd.wav", "not a write's"),
                           all.write("home/profiles/.writing-Ab.png", "the photo of a learner of that name"),
                           all.write("outside/.writing-Ef56Gh", "where a link leads")};
  fs::create_directory_symlink(all.path() / "outside", profiles / "Léo");
  {
    const App app(
        {.home = all.path() / "home", .scene = "", .virtual_start = DateTime::from_civil(2026, 3, 14)});
  }
  for (const fs::path& file : left) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

// Stands for the last write of the teardown, which a second run must not see begin.
struct LastWriteOfTheTeardown {
  ~LastWriteOfTheTeardown() { lock_seen = files::Lock(lock).outcome(); }
  fs::path lock;
  static inline std::optional<files::Lock::Outcome> lock_seen;
};

TEST(TheHomeLock, IsLetGoOnlyAfterTheLastWriteOfTheTeardown) {
  const TempFolder home;
  {
    const App app({.home = home.path(), .scene = "", .virtual_start = DateTime::from_civil(2026, 3, 14)});
    service<LastWriteOfTheTeardown>().lock = home.path() / kHomeLock;
  }
  EXPECT_EQ(LastWriteOfTheTeardown::lock_seen, files::Lock::Outcome::taken);
  EXPECT_EQ(files::Lock(home.path() / kHomeLock).outcome(), files::Lock::Outcome::held)
      << "once the app is gone";
}

}  // namespace
}  // namespace rilobix
