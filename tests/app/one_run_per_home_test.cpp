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

const std::vector<std::string> kVariables = {
    "RILOBIX_SERVER_URL", "MESA_SHADER_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE",
    // SDL unloads the GL driver at the end, whose memory then looks leaked.
    "ASAN_OPTIONS=detect_leaks=0"};

TEST(OneRunPerHome, ASecondStartEndsAtOnceAndWritesNothingAndAKilledRunBlocksNobody) {
  const TempFolder home;
  const std::vector<std::string> arguments = {"--home", home.path().string()};
  std::optional<Launch> first(std::in_place, arguments, kVariables);
  first->wait_for_first_frame();
  const auto before = listing(home.path());

  Launch second(arguments, kVariables);
  const Launch::Ending ending = second.wait_for_end();
  EXPECT_NE(ending.status, 0);
  EXPECT_THAT(ending.log, testing::HasSubstr("Rilo & Bix is already open on " + home.path().string()));
  EXPECT_THAT(ending.log, testing::Not(testing::HasSubstr(kFirstFrameShown)));
  EXPECT_EQ(listing(home.path()), before) << "neither the profiles, the cache nor the gallery folder";

  first.reset();  // with SIGKILL
  Launch after_the_kill(arguments, kVariables);
  after_the_kill.wait_for_first_frame();
  EXPECT_TRUE(after_the_kill.quit());
}

}  // namespace
}  // namespace rilobix
