/*
 * Reads, writes and locks files through raw descriptors and turns failures into Errors that carry
 * the system's reason. The bounded reads, put() and Lock go through open_plain(), which checks the
 * file once it is open. write() goes through a temporary file instead, and its order of sync,
 * close and rename is what keeps the old file whole until the new one is complete. Both ways of
 * writing share write_all(), whose calls come from the replaceable table in system_calls().
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/error.h"

namespace rilobix::files {
namespace {

constexpr std::string_view kTemporaryPrefix = ".writing-";
constexpr std::string_view kTemporaryPattern = ".writing-XXXXXX";

bool is_letter_or_digit(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9');
}

// The system may take fewer bytes than offered: when 60 of 100 are written, the next round offers
// the other 40. An interrupted call is repeated, and a result of 0 counts as failure, so that the
// loop cannot spin. On false the caller looks to errno for the reason.
bool write_all(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const long written = system_calls().write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a rename survive a power cut. Some file systems refuse; the file is whole either way.
void sync_folder(const std::filesystem::path& folder) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

Stamp stamp_of(const struct stat& status) {
  return {.size = static_cast<std::uint64_t>(status.st_size),
          .changed_ns = std::int64_t{status.st_ctim.tv_sec} * 1'000'000'000 + status.st_ctim.tv_nsec,
          .inode = status.st_ino};
}

// Reads what remains of an open file to its end, but no further than one byte beyond `most`, so that a caller
// can see it grow past that. `expected` is the size that the file gives, a guess that /proc gives as 0.
std::string read_open(int handle, const std::filesystem::path& file, std::uintmax_t most,
                      std::uintmax_t expected) {
  std::string bytes;
  // One more than expected leaves room for the byte that shows growth, without moving the buffer.
  bytes.reserve(static_cast<std::size_t>(std::min(most, expected)) + 1);
  for (char block[64 * 1024]; bytes.size() <= most;) {
    const std::uintmax_t left = most - bytes.size();
    // With `most` at 10 and 10 bytes read, `left` is 0 and one more byte is asked for: getting it
    // makes the size 11 and ends the loop. The 1 is added only when `left` is below the block
    // size, since it would overflow at the unlimited bound that read() passes.
    const std::size_t wanted = left < sizeof block ? static_cast<std::size_t>(left) + 1 : sizeof block;
    const ssize_t got = ::read(handle, block, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
    if (got == 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace

std::string read(const std::filesystem::path& file) {
  const Descriptor handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (handle.get() < 0 || ::fstat(handle.get(), &status) != 0)
    throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
  return read_open(handle.get(), file, std::numeric_limits<std::uintmax_t>::max(),
                   static_cast<std::uintmax_t>(status.st_size));
}

std::optional<Stamp> stamp_of(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return stamp_of(status);
}

Descriptor::~Descriptor() {
  if (handle_ >= 0) ::close(handle_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    // The handle held so far is closed first, or it would leak. The other side is left with -1, so
    // that its destructor does not close the same descriptor again.
    if (handle_ >= 0) ::close(handle_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

OpenFile open_plain(const std::filesystem::path& file, std::string_view verb, int flags, unsigned mode) {
  Descriptor handle(::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (handle.get() < 0) {
    // ELOOP can also come from a chain of too many links, so it is called a link only when the
    // caller refused links.
    const bool link = errno == ELOOP && (flags & O_NOFOLLOW) != 0;
    throw Error("cannot {} {}: {}", verb, file.string(), link ? "it is a link" : std::strerror(errno));
  }
  struct stat status {};
  // Asks the open descriptor rather than the path, so that the file checked is the one used even
  // if the path is replaced meanwhile.
  if (::fstat(handle.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Error("cannot {} {}: it is not a file", verb, file.string());
  return {std::move(handle), stamp_of(status)};
}

OpenFile open_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind,
                      Links links) {
  constexpr int kMegabyteShift = 20;
  OpenFile opened = open_plain(file, "read", O_RDONLY | (links == Links::follow ? 0 : O_NOFOLLOW));
  const std::uintmax_t size = opened.stamp.size;
  if (size > largest) {
    // The bound rounds down and the size up, so that a file one byte over 64 MB is reported as 65
    // MB and not as 64.
    throw TooLarge("{}: {} may take {} MB, and this one takes {} MB", file.string(), kind,
                   largest >> kMegabyteShift,
                   (size + (std::uintmax_t{1} << kMegabyteShift) - 1) >> kMegabyteShift);
  }
  return opened;
}

BoundedRead read_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind,
                         Links links) {
  const OpenFile opened = open_at_most(file, largest, kind, links);
  // The size found at opening is the limit here, not `largest`, so a single byte beyond it shows
  // that the file grew. A file that gives its size as 0 but has content, as in /proc, is therefore
  // refused here, while read() takes it.
  std::string bytes = read_open(opened.descriptor.get(), file, opened.stamp.size, opened.stamp.size);
  if (bytes.size() > opened.stamp.size)
    throw Error("cannot read {}: it grew while it was read", file.string());
  return {std::move(bytes), opened.stamp};
}

void write(const std::filesystem::path& file, std::string_view bytes) {
  const SystemCalls& calls = system_calls();
  // In the same folder, because a rename cannot cross file systems. The string is not const, since
  // the create call writes the chosen name over the six X.
  std::string temporary = file.parent_path() / kTemporaryPattern;
  const int handle = calls.create(temporary.data());
  if (handle < 0) throw Error("cannot write {}: {}", file.string(), std::strerror(errno));

  // The sync must come before the rename: otherwise a power cut could leave the new name on a file
  // whose bytes never reached the disk.
  int reason = write_all(handle, bytes) && calls.sync(handle) == 0 ? 0 : (errno ? errno : EIO);
  // Closes after a failed write too, but keeps the first reason.
  if (calls.close(handle) != 0 && reason == 0) reason = errno;
  if (reason == 0 && calls.rename(temporary.c_str(), file.c_str()) != 0) reason = errno;
  if (reason != 0) {
    ::unlink(temporary.c_str());
    throw Error("cannot write {}: {}", file.string(), std::strerror(reason));
  }
  sync_folder(file.parent_path());
}

void put(const std::filesystem::path& file, std::string_view bytes, Put how) {
  const int mode = how == Put::append ? O_APPEND : O_TRUNC;
  // O_TRUNC empties the file as it opens, before a byte is written, whereas O_APPEND puts each
  // write at the current end.
  const OpenFile opened = open_plain(file, "write", O_WRONLY | O_CREAT | O_NOFOLLOW | mode);
  if (!write_all(opened.descriptor.get(), bytes))
    throw Error("cannot write {}: {}", file.string(), std::strerror(errno));
}

void remove_unfinished(const std::filesystem::path& folder) {
  std::error_code ignored;
  // A folder that cannot be opened sets `ignored` and gives an empty loop.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename();
    // Only a name that the pattern makes: its six letters or digits, and no extension, as a photo may have.
    const bool is_temporary =
        name.starts_with(kTemporaryPrefix) && name.size() == kTemporaryPattern.size() &&
        std::all_of(name.begin() + kTemporaryPrefix.size(), name.end(), is_letter_or_digit);
    if (is_temporary && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

Lock::Lock(const std::filesystem::path& file) {
  // Read-only is enough for flock, and opens a lock file that a read-only home already holds. A link is not
  // followed, since it may lead out of the home.
  try {
    // The descriptor has to stay open in handle_, since closing it would drop the lock.
    handle_ = open_plain(file, "lock", O_RDONLY | O_CREAT | O_NOFOLLOW).descriptor;
  } catch (const Error& failure) {
    // outcome_ still has its initial `unusable` here.
    failure_ = failure.what();
    return;
  }
  int result = 0;
  while ((result = ::flock(handle_.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) continue;
  if (result == 0) {
    outcome_ = Outcome::held;
    return;
  }
  // LOCK_NB makes flock fail with this instead of waiting. The lock belongs to the open file, so a
  // second Lock on the same path within this process is turned away as well.
  const bool taken = errno == EWOULDBLOCK;
  outcome_ = taken ? Outcome::taken : Outcome::unusable;
  failure_ = taken ? fmt::format("{} is held by another process", file.string())
                   : fmt::format("cannot lock {}: {}", file.string(), std::strerror(errno));
  // Comes last, because closing may change errno, which the message above reads.
  handle_ = Descriptor();
}

Lock::~Lock() = default;

bool is_plain_name(std::string_view name) {
  // The length is given because the NUL would otherwise end the string and drop out of the set.
  constexpr std::string_view kForbidden("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
         name.find_first_of(kForbidden) == std::string_view::npos;
}

int sync_data(int file) { return ::fdatasync(file); }

// One table for the whole process: a replaced entry stays in force for later callers until it is
// put back. sync_data is not listed and so takes its default. O_CLOEXEC keeps the temporary file
// out of programs started meanwhile.
SystemCalls& system_calls() {
  static SystemCalls calls{[](char* name) { return ::mkostemp(name, O_CLOEXEC); }, ::write, ::fsync, ::close,
                           std::rename};
  return calls;
}

}  // namespace rilobix::files
