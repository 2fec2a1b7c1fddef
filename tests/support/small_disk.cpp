/*
 * Mounts a tiny tmpfs over a folder, so that full-disk and read-only errors come from the kernel
 * itself. The later calls hang on the constructor's mount having worked.
 */
#include "support/small_disk.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/base/error.h"

namespace rilobix {
namespace {

constexpr const char* kSize = "size=1M";
constexpr const char* kFiller = "filler";

}  // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder) : folder_(folder) {
  mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, kSize) == 0;
}

SmallDisk::~SmallDisk() {
  // Detaching succeeds even while a file there is still open.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
  if (!mounted_) return;
  std::ofstream filler(folder_ / kFiller, std::ios::binary);
  // The flush after each block brings a full disk to light at once; 1 MB holds at most 256 blocks.
  const std::string block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) continue;
}

void SmallDisk::make_room() {
  if (mounted_) std::filesystem::remove(folder_ / kFiller);
}

void SmallDisk::set_read_only(bool read_only) {
  if (!mounted_) return;
  if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | (read_only ? MS_RDONLY : 0), kSize) != 0)
    throw Error("cannot remount {}: {}", folder_.string(), std::strerror(errno));
}

}  // namespace rilobix
