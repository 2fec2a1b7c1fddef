#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace rilobix {

// A file larger than its bound; nothing of it was read.
class TooLarge : public Error {
 public:
  using Error::Error;
};

struct BoundedFile {
  std::string bytes;
  struct stat status {};  // of the file that was read
};

// Reads a regular file whole, or throws: TooLarge above `largest` bytes, and Error for anything but a regular
// file, so that a FIFO or a device in its place can neither block nor run on. A link is followed only when
// `follow_links` is set. `what` names the kind of file in the message of TooLarge.
BoundedFile read_bounded(const std::filesystem::path& file, std::uintmax_t largest, bool follow_links,
                         std::string_view what);

}  // namespace rilobix
