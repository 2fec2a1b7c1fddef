#include "progress/recorders/frame_writer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace rilobix {
namespace {

// Not files::write, whose two syncs for each frame would not keep up on a slow disk. The folder is in the
// home, so a link is not followed out of it, and a FIFO is neither waited on nor written into.
void put(const std::filesystem::path& file, std::string_view bytes, int mode) {
  const files::Descriptor handle(
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | mode, 0644));
  struct stat status {};
  if (handle.get() < 0) throw Error("cannot write {}: {}", file.string(), std::strerror(errno));
  if (::fstat(handle.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Error("cannot write {}: it is not a file", file.string());
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle.get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw Error("cannot write {}: {}", file.string(), std::strerror(errno));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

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
  put(folder_ / name, jpeg, O_TRUNC);
  put(folder_ / kListName, fmt::format("file '{}'\nduration {:.7g}\n", name, seconds), O_APPEND);
}

}  // namespace rilobix
