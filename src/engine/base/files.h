#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/error.h"

// Whole files. Failures throw an Error that names the file and the reason.
namespace rilobix::files {

// To its end, rather than to the size that the file gave as it was opened: a file that grows while it is read
// comes whole, and one of /proc, which gives none, too.
std::string read(const std::filesystem::path& file);

// What tells one version of a file from another. A write renames a new file into place, so that the inode
// changes with every write, even one within the same tick of the clock. The time is that of the last change
// of the file or of its status, which, unlike its modification time, no program can set back.
struct Stamp {
  std::uint64_t size = 0;
  std::int64_t changed_ns = 0;  // since the epoch
  std::uint64_t inode = 0;
  bool operator==(const Stamp&) const = default;
};
// Of a regular file, following a link; none for anything else or when there is no such file.
std::optional<Stamp> stamp_of(const std::filesystem::path& file);

// A file larger than its bound; nothing of it was read.
class TooLarge : public Error {
 public:
  using Error::Error;
};

enum class Links { follow, refuse };

struct BoundedRead {
  std::string bytes;
  Stamp stamp;  // of the file that was read
};

// As read(), for a file that could be made large enough to exhaust the memory or that may be anything but a
// file. One of more than `largest` bytes is refused unread with TooLarge, "FILE: a picture may take 48 MB,
// and this one takes 64 MB" for the `kind` "a picture". Anything but a regular file is refused without
// waiting, so that a FIFO or a device in its place can neither block nor run on, and so is a link unless
// `links` is follow. One that grows while it is read is refused too.
BoundedRead read_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind,
                         Links links = Links::follow);

// A file descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int handle = -1) : handle_(handle) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  int get() const { return handle_; }

 private:
  int handle_;
};

struct OpenFile {
  Descriptor descriptor;
  Stamp stamp;
};
// Opens `file` with `flags` and `mode`, and with O_NONBLOCK and O_CLOEXEC, so that a FIFO or a device in its
// place opens at once, and refuses anything but a plain file. Throws "cannot VERB FILE: it is not a file", or
// "it is a link" under O_NOFOLLOW, or the system's reason.
OpenFile open_plain(const std::filesystem::path& file, std::string_view verb, int flags,
                    unsigned mode = 0644);

// The file that read_at_most() would read, open for a library that reads it itself, with the same checks.
OpenFile open_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind,
                      Links links = Links::follow);

// Writes a temporary file beside `file`, syncs it and renames it, so that whatever happens the file is
// either the old one or the new one. The folder must exist.
void write(const std::filesystem::path& file, std::string_view bytes);

enum class Put { replace, append };
// Writes at once, without the temporary file and the syncs of write(), for a file written many times a second
// that a kill may leave cut short. A link is not followed, and anything but a plain file is refused without
// waiting, so that neither a link out of the folder nor a FIFO in the file's place is written through.
void put(const std::filesystem::path& file, std::string_view bytes, Put how);

// Removes the temporary files of writes that were killed half-way.
void remove_unfinished(const std::filesystem::path& folder);

// Holds a file for this process alone for as long as it lives. The kernel lets go when the process ends,
// however it ends, so a killed run never keeps the next one out.
class Lock {
 public:
  enum class Outcome { held, taken, unusable };

  // Creates the file when it is missing. `outcome()` is `taken` while another process holds it, and
  // `unusable`, which holds nothing, when it can be neither opened nor created (a read-only folder) or is
  // anything but a plain file: a folder, a FIFO, a device or a link, even one that leads to a plain file.
  explicit Lock(const std::filesystem::path& file);
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  Outcome outcome() const { return outcome_; }
  // Why it is not held, for the log.
  const std::string& failure() const { return failure_; }

 private:
  Descriptor handle_;
  Outcome outcome_ = Outcome::unusable;
  std::string failure_;
};

// Whether `name` can stand in a path without leading out of its folder.
bool is_plain_name(std::string_view name);

// fdatasync(2).
int sync_data(int file);

// The system calls behind write(), which tests replace to make each of them fail, and the one that syncs the
// lines of a journal, whose time a test may stretch.
struct SystemCalls {
  int (*create)(char* name_template);
  long (*write)(int file, const void* bytes, std::size_t size);
  int (*sync)(int file);
  int (*close)(int file);
  int (*rename)(const char* from, const char* to);
  int (*sync_data)(int file) = files::sync_data;
};
SystemCalls& system_calls();

}  // namespace rilobix::files
