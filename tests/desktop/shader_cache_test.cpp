/*
 * Checks where compiled shaders are kept between starts, how large that cache may grow, and that a
 * missing, full or broken one costs time but never the picture. Some tests launch the whole app
 * with a chosen environment and look at its files and log; others build a ShaderCache or an App
 * within the test process. The cache speaks to the driver through environment variables, which
 * belong to the whole process, so the tests that set them also put them back. Small file systems
 * stand in for full disks, and tests that need one are skipped where it cannot be made.
 */
#include "desktop/shader_cache.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "app/app.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"
#include "support/launch.h"
#include "support/log_capture.h"
#include "support/ordinary_user.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// Lists regular files at every depth, in no particular order. A folder that does not exist gives
// an empty list, so callers need not ask whether a cache was ever made.
std::vector<fs::path> files_in(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

// Compares whole path components, not characters: "user/cached/x" does not lie in "user/cache". It
// looks at the names alone and resolves neither links nor "..".
bool lies_in(const fs::path& file, const fs::path& folder) {
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return end == folder.end();
}

// The driver's variables left out, for a start that chooses them all.
const std::vector<std::string> kNoChoices = {
    "MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE",
    "MESA_SHADER_CACHE_MAX_SIZE", "MESA_GLSL_CACHE_MAX_SIZE",
    // SDL unloads the GL driver at the end, whose memory then looks leaked.
    "ASAN_OPTIONS=detect_leaks=0"};

// The user's home and a chosen one side by side, so that one listing shows everything that a start wrote.
struct StartCase {
  const char* name;
  bool chosen_home;
  std::vector<std::string> variables;  // "~" stands for the user's home
  const char* cache;                   // where the shaders go, within the listing
  const char* profiles;
};
// Lets GoogleTest name the case in its messages instead of printing the bytes of the struct.
void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

class WhereTheShadersAreKept : public testing::TestWithParam<StartCase> {};

TEST_P(WhereTheShadersAreKept, AndNothingIsWrittenElsewhere) {
  const StartCase& start = GetParam();
  const TempFolder all;
  const fs::path user = all.path() / "user";
  fs::create_directories(user);
  std::vector<std::string> variables = kNoChoices;
  // A bare name takes the variable out of the app's environment, so that the settings of whoever
  // runs the tests cannot move the folders.
  variables.insert(variables.end(), {"HOME=" + user.string(), "XDG_DATA_HOME", "XDG_CACHE_HOME"});
  // The case's own variables come after the bare names, since XDG_CACHE_HOME may be in both and
  // the assignment has to win. Each is copied because "~" is replaced in it.
  for (std::string variable : start.variables) {
    if (const auto home = variable.find('~'); home != std::string::npos)
      variable.replace(home, 1, user.string());
    variables.push_back(variable);
  }
  std::vector<std::string> arguments;
  if (start.chosen_home) arguments = {"--home", (all.path() / "chosen").string()};

  Launch app(arguments, variables);
  app.wait_for_first_frame();
  // The app has to be gone before the listing, or files could still come and go under it.
  ASSERT_TRUE(app.quit());

  const std::vector<fs::path> written = files_in(all.path());
  // At least one file must be in the cache; the loop below would also be content with an app that
  // wrote nothing.
  EXPECT_THAT(written, testing::Contains(testing::Truly(
                           [&](const fs::path& file) { return lies_in(file, all.path() / start.cache); })));
  for (const fs::path& file : written) {
    EXPECT_TRUE(lies_in(file, all.path() / start.cache) || lies_in(file, all.path() / start.profiles) ||
                file.filename() == kHomeLock)
        << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WhereTheShadersAreKept,
    testing::Values(StartCase{"AChosenHome", true, {}, "chosen/cache", "chosen/profiles"},
                    StartCase{"TheUsersCacheHome",
                              false,
                              {"XDG_CACHE_HOME=~/cached"},
                              "user/cached/rilobix",
                              "user/.local/share/rilobix"},
                    StartCase{"NoCacheHome", false, {}, "user/.cache/rilobix", "user/.local/share/rilobix"},
                    StartCase{"AFolderThatTheUserChose",
                              true,
                              {"MESA_SHADER_CACHE_DIR=~/mine"},
                              "user/mine",
                              "chosen/profiles"}),
    [](const auto& info) { return info.param.name; });

// A quarter of the free room, at most 64 MB and nothing at all below 16 MB free. So 100 MB gives
// 25, 256 MB just reaches the limit, and one byte short of 16 MB gives no cache. The last case
// needs its 64-bit one, as an int cannot be shifted by 44.
TEST(TheShaderCacheSize, IsAShareOfTheFreeRoomWithinBounds) {
  constexpr std::uint64_t kMB = 1024 * 1024;
  const struct {
    std::uint64_t free;
    std::optional<std::uint64_t> size;
  } cases[] = {
      {0, std::nullopt},
      {2 * kMB, std::nullopt},
      {16 * kMB - 1, std::nullopt},
      {16 * kMB, 4 * kMB},
      {100 * kMB, 25 * kMB},
      {256 * kMB, 64 * kMB},
      {1 << 30, 64 * kMB},
      {std::uint64_t{1} << 44, 64 * kMB},
  };
  for (const auto& [free, size] : cases) EXPECT_EQ(shader_cache_size(free), size) << free << " bytes free";
}

// Where the app would keep the cache.
enum class Ours { kNone, kWithRoom, kOnAFullDisk };

// What the user set beforehand, and what the driver then finds; "~" stands for a folder on a full disk.
struct Choices {
  const char* name;
  // Decides the folder handed to ShaderCache: an empty path, one in a temporary folder or one on
  // the full disk.
  Ours ours;
  std::vector<std::string> users;
  bool keeps;
  // As the driver finds them, "-" when unset
  const char* disable;  // MESA_SHADER_CACHE_DISABLE
  const char* size;     // MESA_SHADER_CACHE_MAX_SIZE; "K" is one of ours
  // Whether the log must say, exactly once, that shaders are compiled at every start. A cache that
  // the user disabled, or that has no folder, goes without the warning.
  bool warns = false;
  // The size of the full disk beyond the 2 MB of the smallest, so that a quarter of it would make a cache.
  std::uintmax_t larger_by = 0;
};
void PrintTo(const Choices& choices, std::ostream* out) { *out << choices.name; }

// Gives each case an environment without the driver's variables and restores the earlier one
// afterwards, so that neither the machine's settings nor another case can colour the result.
class TheUsersChoices : public testing::TestWithParam<Choices> {
 protected:
  TheUsersChoices() {
    for (const std::string& name : kNoChoices) {
      // The list also holds a whole assignment for ASAN_OPTIONS, which is meant for launched apps
      // and is no name to look up. The value is copied before unsetenv, which may invalidate the
      // pointer.
      if (const char* value = std::getenv(name.c_str()); value && !text::contains(name, "=")) {
        saved_.emplace_back(name, value);
        unsetenv(name.c_str());
      }
    }
  }
  // Clearing every name first also removes what the case set and nobody had set before; only then
  // do the saved values return.
  ~TheUsersChoices() override {
    for (const std::string& name : kNoChoices) {
      if (!text::contains(name, "=")) unsetenv(name.c_str());
    }
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(TheUsersChoices, StandAndTheRestFollowsTheRoom) {
  const Choices& choices = GetParam();
  FullFileSystem disk(choices.larger_by);
  // The larger disk is filled up by hand. Its 66 MB in all would allow a cache of 16.5 MB, so the
  // case fails if the size of the disk is taken for its free room.
  if (choices.larger_by && !disk.path().empty()) disk.leave_room(0);
  // Only cases that touch the full disk are skipped without one; the others run everywhere.
  const bool on_a_full_disk =
      choices.ours == Ours::kOnAFullDisk ||
      std::ranges::any_of(choices.users, [](auto& user) { return text::contains(user, "~"); });
  if (on_a_full_disk && disk.path().empty()) GTEST_SKIP() << disk.why_not();
  const TempFolder room;
  const fs::path ours = choices.ours == Ours::kNone       ? fs::path()
                        : choices.ours == Ours::kWithRoom ? room.path() / "cache"
                                                          : disk.path() / "cache";
  for (std::string variable : choices.users) {
    variable = text::replace(variable, "~", disk.path().string());
    const auto equals = variable.find('=');
    setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
  }
  // Has to listen before the cache is built, as the warning is looked for right after
  // construction.
  const LogCapture logged;
  const auto found = [](const char* name) { return std::string(std::getenv(name) ?: "-"); };
  {
    // Lives in a block of its own: the variables it sets are examined while it exists, and their
    // return to the earlier state once its destructor has run.
    const ShaderCache cache(ours);
    EXPECT_EQ(cache.keeps(), choices.keeps);
    EXPECT_EQ(found("MESA_SHADER_CACHE_DISABLE"), choices.disable);
    const std::string size = found("MESA_SHADER_CACHE_MAX_SIZE");
    // Our own size follows the free room of the machine's temporary folder, so only its form can
    // be checked.
    if (choices.size == std::string_view("K")) {
      EXPECT_THAT(size, testing::MatchesRegex("[0-9]+K"));
    } else {
      EXPECT_EQ(size, choices.size);
    }
    EXPECT_EQ(logged.count("the shaders are compiled at every start"), choices.warns ? 1 : 0);
  }
  // After the cache is gone, a variable may exist only if the case set it. The "=" in the
  // comparison keeps a longer name with the same beginning from matching.
  for (const char* name :
       {"MESA_SHADER_CACHE_DISABLE", "MESA_SHADER_CACHE_MAX_SIZE", "MESA_SHADER_CACHE_DIR"}) {
    const bool users = std::ranges::any_of(choices.users, [&](const std::string& variable) {
      return variable.starts_with(std::string(name) + "=");
    });
    EXPECT_EQ(std::getenv(name) != nullptr, users) << name << " as it was found";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TheUsersChoices,
    testing::Values(
        Choices{"None", Ours::kWithRoom, {}, true, "-", "K"},
        Choices{"NoFolder", Ours::kNone, {}, false, "true", "-"},
        Choices{"NoneOnAFullDisk", Ours::kOnAFullDisk, {}, false, "true", "-", true},
        Choices{"NoneOnALargeFullDisk", Ours::kOnAFullDisk, {}, false, "true", "-", true, 64 * 1024 * 1024},
        Choices{"Disabled", Ours::kWithRoom, {"MESA_SHADER_CACHE_DISABLE=1"}, false, "1", "-"},
        Choices{"DisabledByTheOlderName", Ours::kWithRoom, {"MESA_GLSL_CACHE_DISABLE=yes"}, false, "-", "-"},
        Choices{"KeptWithoutAFolder", Ours::kNone, {"MESA_SHADER_CACHE_DISABLE=false"}, true, "false", "-"},
        Choices{"KeptOnAFullDisk", Ours::kOnAFullDisk, {"MESA_SHADER_CACHE_DISABLE=0"}, true, "0", "-"},
        Choices{"ASize", Ours::kWithRoom, {"MESA_SHADER_CACHE_MAX_SIZE=1G"}, true, "-", "1G"},
        Choices{"AFolderOnAFullDisk",
                Ours::kWithRoom,
                {"MESA_SHADER_CACHE_DIR=~/mine"},
                false,
                "true",
                "-",
                true}),
    [](const auto& info) { return info.param.name; });

// Zero for a folder that does not exist, just as for an empty one.
std::uintmax_t bytes_in(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const fs::path& file : files_in(folder)) bytes += fs::file_size(file);
  return bytes;
}

// Moves on by one character after each match, so overlapping ones count too: "aa" is found twice
// in "aaa".
int count(std::string_view text, std::string_view part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// The driver maps a file of its cache, which dies with SIGBUS where the file system cannot grow it.
struct Disk {
  const char* name;
  // In bytes; used both to make the disk and to work out how large its cache may become.
  std::uintmax_t room;
  bool keeps_a_cache;
};
void PrintTo(const Disk& disk, std::ostream* out) { *out << disk.name; }

class AHomeOnADisk : public testing::TestWithParam<Disk> {};

// Starts the app twice on the same disk, so the second start meets the home that the first one
// left. Without room both must warn once and still run; with room neither may warn.
TEST_P(AHomeOnADisk, RunsIntoALessonWithACacheWhereItHasRoom) {
  const FullFileSystem disk(GetParam().room);
  if (disk.path().empty()) GTEST_SKIP() << disk.why_not();
  const fs::path home = disk.path() / "home";
  const char* kWarning = "the shaders are compiled at every start";
  for (const char* scene : {"Opening Scene", "M1_L1"}) {
    SCOPED_TRACE(scene);
    Launch app({"--home", home.string(), "--scene", scene}, kNoChoices);
    const std::string logged = app.wait_for_first_frame();
    EXPECT_TRUE(app.quit());
    EXPECT_EQ(count(logged, kWarning), GetParam().keeps_a_cache ? 0 : 1) << logged;
    if (!GetParam().keeps_a_cache) {
      EXPECT_THAT(logged, testing::HasSubstr("has 0 MB free, and the cache needs 16 MB"));
    }
  }
  const std::uintmax_t cached = bytes_in(home / "cache");
  if (GetParam().keeps_a_cache) {
    EXPECT_GT(cached, 0u);
    // For 32 MB the share is 8 MB, so at most 10 MB with the allowance. Reading the optional is
    // sound because a disk that keeps a cache has at least 16 MB.
    EXPECT_LE(cached, *shader_cache_size(GetParam().room) + 2 * 1024 * 1024) << "its contents and its index";
  } else {
    EXPECT_EQ(cached, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, AHomeOnADisk,
                         testing::Values(Disk{"Full", 0, false}, Disk{"WithRoom", 32 * 1024 * 1024, true}),
                         [](const auto& info) { return info.param.name; });

// Runs the app within the test process, so a driver that dies on the full disk takes the test down
// with it; reaching the end is most of the proof.
TEST(AShaderCache, OutlivesADiskThatFillsUpUnderIt) {
  FullFileSystem disk(32 * 1024 * 1024);
  if (disk.path().empty()) GTEST_SKIP() << disk.why_not();
  App app({.home = disk.path() / "home", .virtual_start = DateTime::from_civil(2026, 3, 14, 10), .seed = 1});
  app.frame(1.0 / 60);
  // Draws while there is still room, so that the cache is in use before the disk fills up.
  renderer().capture();
  disk.leave_room(0);
  const auto loading = scenes().load("M1_L1");
  app.frame(1.0 / 60);
  // The lesson itself has to load, or the capture below would have nothing new to compile.
  ASSERT_FALSE(loading->failed());
  renderer().capture();  // compiles what the lesson draws, and notes it in the driver's cache
}

TEST(AShaderCache, RemembersWhatWasCompiledAheadForOneBuildWithoutTheLeftoversOfAKilledRun) {
  const TempFolder home;
  const ShaderCache cache(home.path());
  ASSERT_TRUE(cache.keeps());
  // Stands for the unfinished file of a run that was killed. The listing further down allows a
  // single file, so this one must have been cleared away by then.
  home.write("mesa_shader_cache/.writing-Ab12Cd", "killed half-way");
  EXPECT_FALSE(cache.compiled_ahead_for("this build\n"));
  cache.remember_compiled_ahead("this build\n");
  EXPECT_TRUE(cache.compiled_ahead_for("this build\n"));
  EXPECT_FALSE(cache.compiled_ahead_for("another build\n"));
  EXPECT_THAT(files_in(home.path()), testing::ElementsAre(home.path() / ShaderCache::kCompiledAheadFile));
  // What a start can tell before the driver is loaded: the program's own build, a whole word of it.
  for (const auto& [program, by_it] :
       {std::pair("this", true), std::pair("thi", false), std::pair("this build", true),
        std::pair("another", false), std::pair("", false)}) {
    EXPECT_EQ(cache.compiled_ahead_by(program), by_it) << program;
  }
}

// What the first frame of the opening scene shows.
Bitmap first_picture(const fs::path& home) {
  // The fixed date and seed make every run draw the same picture, which the comparisons rely on.
  // The app ends on return, so the next call is a fresh start on the same home.
  App app({.home = home, .virtual_start = DateTime::from_civil(2026, 3, 14, 10), .seed = 1});
  app.frame(1.0 / 60);
  return renderer().capture();
}

// Spoils the files in two ways by turns: the first, third and so on lose their second half, the
// others become 300 bytes of filler. The listing is complete before any file is touched.
void damage(const fs::path& home) {
  const std::vector<fs::path> entries = files_in(home / "cache");
  // With nothing to spoil, the comparison that follows would prove nothing.
  ASSERT_THAT(entries, testing::Not(testing::IsEmpty()));
  for (bool cut = false; const fs::path& entry : entries) {
    if ((cut = !cut)) {
      fs::resize_file(entry, fs::file_size(entry) / 2);
    } else {
      std::ofstream(entry, std::ios::binary) << std::string(300, '\x5a');
    }
  }
}

struct BrokenCache {
  const char* name;
  // Called between two runs, when no app has the home open.
  void (*prepare)(const fs::path& home);
  bool needs_a_plain_user = false;  // root writes in a read-only folder all the same
};
void PrintTo(const BrokenCache& cache, std::ostream* out) { *out << cache.name; }

class ABrokenShaderCache : public testing::TestWithParam<BrokenCache> {};

// The first run fills the cache and gives the picture to compare with. The cache is then broken,
// and two further starts must draw exactly the same.
TEST_P(ABrokenShaderCache, OnlyCostsTime) {
  if (GetParam().needs_a_plain_user && ran_as_an_ordinary_user()) return;
  const LogCapture logged;
  const TempFolder home;
  const Bitmap expected = first_picture(home.path());
  GetParam().prepare(home.path());
  EXPECT_TRUE(first_picture(home.path()) == expected);
  EXPECT_TRUE(first_picture(home.path()) == expected) << "once more, on what the driver made of it";
}

INSTANTIATE_TEST_SUITE_P(
    Caches, ABrokenShaderCache,
    testing::Values(BrokenCache{"Damaged", damage},
                    BrokenCache{"AFileInItsPlace",
                                [](const fs::path& home) {
                                  // The folder has to go first, since a file cannot be opened for
                                  // writing where a folder has the name.
                                  fs::remove_all(home / "cache");
                                  std::ofstream(home / "cache") << "not a folder";
                                }},
                    BrokenCache{"AFileInPlaceOfTheDriversFolder",
                                [](const fs::path& home) {
                                  for (const auto& entry : fs::directory_iterator(home / "cache"))
                                    fs::remove_all(entry);
                                  // Here the cache folder itself remains, and only the driver's
                                  // folder within it is blocked by a file of that name.
                                  std::ofstream(home / "cache/mesa_shader_cache") << "not a folder";
                                }},
                    BrokenCache{"ReadOnly",
                                [](const fs::path& home) { chmod((home / "cache").c_str(), 0500); }, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rilobix
