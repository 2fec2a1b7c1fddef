/*
 * Makes scratch places on disk that go away with their objects: plain temporary folders, and a
 * tmpfs with a chosen amount of room for trying out full or read-only disks. FullFileSystem mounts
 * on a TempFolder of its own, so it must unmount before that member removes the folder. When the
 * mount fails, path_ stays empty, and holds() and the destructor go by that.
 */
#include "support/folders.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/base/error.h"

namespace rilobix {
namespace {

constexpr unsigned long kFlags = MS_NOSUID | MS_NODEV;

}  // namespace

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

FullFileSystem::FullFileSystem(std::uintmax_t room)
    : options_(fmt::format("size={}", 2 * 1024 * 1024 + room)) {
  if (mount("tmpfs", mount_point_.path().c_str(), "tmpfs", kFlags, options_.c_str()) != 0) {
    why_not_ = fmt::format("no file system can be mounted: {}", std::strerror(errno));
    return;
  }
  path_ = mount_point_.path();
  try {
    leave_room(room);
  } catch (const Error&) {
    // The destructor does not run after a throwing constructor, so the mount is undone here.
    umount2(std::exchange(path_, {}).c_str(), MNT_DETACH);
    throw;
  }
}

void FullFileSystem::leave_room(std::uintmax_t room) {
  const int filler = open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  const std::vector<char> block(64 * 1024, 'x');
  // Short writes go on until one fails; errno must then say that space ran out, and is read before
  // another call can change it.
  for (ssize_t size; filler >= 0 && (size = write(filler, block.data(), block.size())) > 0;) continue;
  struct stat filled = {};
  const bool full = filler >= 0 && errno == ENOSPC && fstat(filler, &filled) == 0 &&
                    ftruncate(filler, std::max<off_t>(0, filled.st_size - static_cast<off_t>(room))) == 0;
  if (filler >= 0) close(filler);
  if (!full) throw Error("{} cannot be filled", path_.string());
}

void FullFileSystem::set_read_only(bool read_only) {
  // A remount sets the flags anew, so the ones from the first mount are given again.
  const unsigned long flags = MS_REMOUNT | kFlags | (read_only ? MS_RDONLY : 0);
  if (mount(nullptr, path_.c_str(), nullptr, flags, options_.c_str()) != 0)
    throw Error("cannot remount {}: {}", path_.string(), std::strerror(errno));
}

bool FullFileSystem::holds(const std::filesystem::path& folder) const {
  if (path_.empty()) return false;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory_symlink(path_, folder);
  return true;
}

FullFileSystem::~FullFileSystem() {
  if (!path_.empty()) umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace rilobix
