#include "support/folders.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/base/error.h"

namespace rilobix {

std::filesystem::path repository_path(std::string_view relative) {
  return std::filesystem::path(RILOBIX_SOURCE_DIR) / relative;
}

TempFolder::TempFolder() {
  std::string name = std::filesystem::temp_directory_path() / "rilobix-XXXXXX";
  if (!mkdtemp(name.data())) throw Error("cannot create {}", name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(std::string_view relative, std::string_view contents) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
  return file;
}

FullFileSystem::FullFileSystem(std::uintmax_t room) {
  const std::string options = fmt::format("size={}", 2 * 1024 * 1024 + room);
  if (mount("tmpfs", mount_point_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    why_not_ = fmt::format("no file system can be mounted: {}", std::strerror(errno));
    return;
  }
  path_ = mount_point_.path();
  const int filler = open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::vector<char> block(64 * 1024, 'x');
  off_t written = 0;
  for (ssize_t size; filler >= 0 && (size = write(filler, block.data(), block.size())) > 0;) written += size;
  const bool full =
      filler >= 0 && errno == ENOSPC && ftruncate(filler, written - static_cast<off_t>(room)) == 0;
  if (filler >= 0) close(filler);
  if (!full) {
    umount2(path_.c_str(), MNT_DETACH);
    throw Error("{} cannot be filled", std::exchange(path_, {}).string());
  }
}

FullFileSystem::~FullFileSystem() {
  if (!path_.empty()) umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace rilobix
