#include "engine/base/files.h"

#include <gmock/gmock.h>

#include "support/folders.h"

namespace rilobix {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A file of /proc gives its size as 0 and holds more, as a file does that grows while it is read: a whole
// read comes to its end, and a bounded one, which trusts no more than the size, refuses it.
TEST(Files, AreReadToTheirEndOrRefusedWhenTheyHoldMoreThanTheirSize) {
  const std::filesystem::path grown = "/proc/self/status";
  EXPECT_THAT(files::read(grown), HasSubstr("VmRSS:"));
  EXPECT_THAT([&] { files::read_at_most(grown, 1 << 20, "a status"); },
              ThrowsMessage<Error>(HasSubstr("/proc/self/status: it grew while it was read")));

  const TempFolder folder;
  const std::string bytes(200'000, 'x');
  const auto file = folder.write("large", bytes);
  EXPECT_EQ(files::read(file), bytes);
  EXPECT_EQ(files::read_at_most(file, bytes.size(), "a file").bytes, bytes);
  EXPECT_THAT(
      [&] { files::read_at_most(file, bytes.size() - 1, "a large file"); },
      ThrowsMessage<files::TooLarge>(HasSubstr("a large file may take 0 MB, and this one takes 1 MB")));
}

}  // namespace
}  // namespace rilobix
