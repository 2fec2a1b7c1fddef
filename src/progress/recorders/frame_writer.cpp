#include "progress/recorders/frame_writer.h"

#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace rilobix {

FrameWriter::FrameWriter() {
  constexpr int kLowestPriority = 19;
  worker_.submit([] { setpriority(PRIO_PROCESS, gettid(), kLowestPriority); });
}

void FrameWriter::begin(std::filesystem::path folder) {
  worker_.submit([this, folder = std::move(folder)] {
    folder_ = folder;
    failed_ = false;
    log::info("SCREENRECORDER IO THREAD STARTED");
  });
}

void FrameWriter::add(int number, std::shared_ptr<const std::string> jpeg, float seconds) {
  worker_.submit([this, number, jpeg = std::move(jpeg), seconds] {
    try {
      if (!failed_) write(number, *jpeg, seconds);
    } catch (const std::exception& failure) {
      failed_ = true;
      log::error("{}", failure.what());
    }
  });
}

void FrameWriter::end(std::string log_line) {
  worker_.submit([line = std::move(log_line)] { log::info("{}", line); });
}

void FrameWriter::wait() {
  worker_.submit([] {}).wait();
}

void FrameWriter::write(int number, const std::string& jpeg, float seconds) const {
  const std::string name = fmt::format("frame_{}.jpg", number);
  // Not files::write, whose two syncs for each frame would not keep up on a slow disk.
  files::put(folder_ / name, jpeg, files::Put::replace);
  files::put(folder_ / kListName, fmt::format("file '{}'\nduration {:.7g}\n", name, seconds),
             files::Put::append);
}

}  // namespace rilobix
