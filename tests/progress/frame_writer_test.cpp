#include "progress/recorders/frame_writer.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "engine/base/files.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// A recording's folder lies in the home, where anything may stand in the place of a frame or of the list: it
// is neither written through to where a link leads nor into a FIFO, whose reader would take it for frames.
TEST(FrameWriter, WritesNothingThroughWhatStandsInThePlaceOfAFrameOrTheList) {
  const TempFolder all;
  const fs::path outside = all.write("outside.txt", "the parent's notes");
  const fs::path folder = all.path() / "recording";
  std::vector<std::unique_ptr<files::Descriptor>> readers;
  const std::pair<const char*, std::function<void()>> places[] = {
      {"a link in the place of the frame", [&] { fs::create_symlink(outside, folder / "frame_1.jpg"); }},
      {"a link in the place of the list",
       [&] { fs::create_symlink(outside, folder / FrameWriter::kListName); }},
      {"a FIFO in the place of the frame, which is read",
       [&] {
         const fs::path fifo = folder / "frame_1.jpg";
         ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
         readers.push_back(std::make_unique<files::Descriptor>(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)));
       }},
  };
  for (const auto& [what, make] : places) {
    LogCapture logged;
    fs::remove_all(folder);
    fs::create_directories(folder);
    readers.clear();
    all.write("outside.txt", "the parent's notes");
    make();
    {
      FrameWriter writer;
      writer.begin(folder);
      writer.add(1, std::make_shared<const std::string>("a frame"), 0.04f);
    }
    EXPECT_EQ(files::read(outside), "the parent's notes") << what;
    char byte = 0;
    for (const auto& reader : readers) EXPECT_LE(::read(reader->get(), &byte, 1), 0) << what;
    EXPECT_THAT(logged.take_errors(), testing::HasSubstr(folder.string())) << what;
  }
}

}  // namespace
}  // namespace rilobix
