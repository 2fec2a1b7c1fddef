#include "desktop/shader_warm_up.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "desktop/shader_cache.h"
#include "engine/base/files.h"
#include "support/folders.h"
#include "support/launch.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// SDL unloads the GL driver at the end, whose memory then looks leaked.
const std::string kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

std::size_t entries_in(const fs::path& folder) {
  std::size_t count = 0;
  if (!fs::is_directory(folder)) return count;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) count += entry.is_regular_file();
  return count;
}

// How many entries of the driver's cache a start straight into a lesson adds, up to its first frame. Such a
// start compiles nothing ahead: the lesson needs the memory that compiling takes.
std::size_t added_by_a_lesson(const fs::path& home) {
  const std::size_t before = entries_in(home / "cache");
  Launch lesson({"--home", home.string(), "--scene", "M1_L1"}, {kNoLeakCheck});
  lesson.wait_for_first_frame();
  // The warm-up would have begun by the next frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(lesson.quit());
  EXPECT_THAT(lesson.log(), testing::Not(testing::HasSubstr(kWarmUpStarted)));
  return entries_in(home / "cache") - before;
}

TEST(ShaderWarmUp, FillsTheCacheWhileTheOpeningSceneWaitsSoThatALessonFindsItsShaders) {
  const TempFolder new_device, warmed;
  Launch opening({"--home", warmed.path().string()}, {kNoLeakCheck});
  opening.wait_for(kWarmUpDone);
  ASSERT_TRUE(opening.quit());
  EXPECT_THAT(opening.log(), testing::Not(testing::HasSubstr("warning")));

  const std::size_t without = added_by_a_lesson(new_device.path());
  const std::size_t after_warming = added_by_a_lesson(warmed.path());
  EXPECT_LT(after_warming * 4, without)
      << "of " << without << " entries, " << after_warming << " were missing";
}

// The log of a start into the opening scene, some frames after its first.
std::string log_of_an_opening(const fs::path& home) {
  Launch opening({"--home", home.string()}, {kNoLeakCheck});
  opening.wait_for_first_frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(opening.quit());
  return opening.log();
}

TEST(ShaderWarmUp, IsDoneOnceForEachBuildOfTheAppAndTheDriver) {
  const TempFolder home;
  {
    Launch first({"--home", home.path().string()}, {kNoLeakCheck});
    first.wait_for(kWarmUpDone);
    ASSERT_TRUE(first.quit());
  }
  const std::string later_day = log_of_an_opening(home.path());
  EXPECT_THAT(later_day, testing::HasSubstr(kWarmUpKept));
  EXPECT_THAT(later_day, testing::Not(testing::HasSubstr(kWarmUpStarted)));

  const fs::path remembered = home.path() / "cache" / ShaderCache::kCompiledAheadFile;
  ASSERT_TRUE(fs::exists(remembered));
  files::write(remembered, "an earlier build\n");
  EXPECT_THAT(log_of_an_opening(home.path()), testing::HasSubstr(kWarmUpStarted));
}

TEST(ShaderWarmUp, DoesNothingWhenTheDriverKeepsNoCache) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck, "MESA_SHADER_CACHE_DISABLE=true"});
  opening.wait_for(kNoWarmUp);
  ASSERT_TRUE(opening.quit());
  EXPECT_THAT(opening.log(), testing::Not(testing::HasSubstr(kWarmUpStarted)));
  EXPECT_EQ(entries_in(home.path() / "cache"), 0u);
}

TEST(ShaderWarmUp, AQuitInTheMiddleEndsTheAppCleanly) {
  const TempFolder home;
  Launch opening({"--home", home.path().string()}, {kNoLeakCheck});
  opening.wait_for(kWarmUpStarted);
  EXPECT_TRUE(opening.quit());
  EXPECT_THAT(opening.log(), testing::Not(testing::HasSubstr(kWarmUpDone)));
}

}  // namespace
}  // namespace rilobix
