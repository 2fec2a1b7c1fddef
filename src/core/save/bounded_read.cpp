/*
 * Opens a file, checks it through the open handle, and then reads it into memory with a bound on
 * its size. The handle is closed on every way out once it is open.
 */
#include "core/save/bounded_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rilobix {

BoundedFile read_bounded(const std::filesystem::path& file, std::uintmax_t largest, bool follow_links,
                         std::string_view what) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO. O_NOFOLLOW makes
  // the open fail if the last part of the path is a link.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
  const int handle = ::open(file.c_str(), flags);
  if (handle < 0) throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
  BoundedFile read;
  try {
    // Asking the handle and not the path ties the status to the very file that is read, even if
    // the path is replaced meanwhile.
    if (::fstat(handle, &read.status) != 0 || !S_ISREG(read.status.st_mode))
      throw Error("cannot read {}: it is not a file", file.string());
    const auto size = static_cast<std::uintmax_t>(read.status.st_size);
    if (size > largest) {
      throw TooLarge("{}: a {} may take {} MB, and this one takes {} MB; it is left alone", file.string(),
                     what, largest >> 20, size >> 20);
    }
    // One byte more than the file holds, to see it grow while it is read.
    read.bytes.resize(size + 1);
    std::size_t filled = 0;
    while (filled < read.bytes.size()) {
      const ssize_t got = ::read(handle, read.bytes.data() + filled, read.bytes.size() - filled);
      // A signal interrupted the call before it read anything, so it is tried again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    if (filled > size) throw Error("cannot read {}: it grew while it was read", file.string());
    // A 10-byte file gets an 11-byte buffer, and the spare byte is cut here. A file that shrank is
    // accepted at its shorter length.
    read.bytes.resize(filled);
  } catch (...) {
    ::close(handle);
    throw;
  }
  ::close(handle);
  return read;
}

}  // namespace rilobix
