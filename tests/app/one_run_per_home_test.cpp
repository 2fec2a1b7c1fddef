#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <optional>

#include "app/app.h"
#include "support/folders.h"
#include "support/launch.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// Every entry under the folder, with what a write would change.
std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> listing(const fs::path& folder) {
  std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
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

}  // namespace
}  // namespace rilobix
