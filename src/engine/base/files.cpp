#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/error.h"

namespace rilobix::files {
namespace {

constexpr std::string_view kTemporaryPrefix = ".writing-";
constexpr std::string_view kTemporaryPattern = ".writing-XXXXXX";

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

std::uintmax_t size_of(const std::filesystem::path& file) {
  std::error_code failure;
  const auto size = std::filesystem::file_size(file, failure);
  if (failure) throw Error("cannot read {}: {}", file.string(), failure.message());
  return size;
}

// No more than `size` bytes, even when the file has grown since.
std::string read_bytes(const std::filesystem::path& file, std::uintmax_t size) {
  std::string bytes(size, '\0');
  std::ifstream stream(file, std::ios::binary);
  if (!stream.read(bytes.data(), static_cast<std::streamsize>(size))) {
    throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
  }
  return bytes;
}

Stamp stamp_of(const struct stat& status) {
  return {.size = static_cast<std::uint64_t>(status.st_size),
          .changed_ns = std::int64_t{status.st_ctim.tv_sec} * 1'000'000'000 + status.st_ctim.tv_nsec,
          .inode = status.st_ino};
}

// Reads what remains of an open file, and one byte more than `size` at the most, to see it grow.
std::string read_open(int handle, const std::filesystem::path& file, std::uintmax_t size) {
  std::string bytes(size + 1, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(handle, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > size) throw Error("cannot read {}: it grew while it was read", file.string());
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::string read(const std::filesystem::path& file) { return read_bytes(file, size_of(file)); }

std::optional<Stamp> stamp_of(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return stamp_of(status);
}

Descriptor::~Descriptor() {
  if (handle_ >= 0) ::close(handle_);
}

BoundedFile open_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind,
                         Links links) {
  constexpr int kMegabyteShift = 20;
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::follow ? 0 : O_NOFOLLOW);
  auto handle = std::make_unique<Descriptor>(::open(file.c_str(), flags));
  if (handle->get() < 0) throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
  struct stat status {};
  if (::fstat(handle->get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Error("cannot read {}: it is not a file", file.string());
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > largest) {
    throw TooLarge("{}: {} may take {} MB, and this one takes {} MB", file.string(), kind,
                   largest >> kMegabyteShift,
                   (size + (std::uintmax_t{1} << kMegabyteShift) - 1) >> kMegabyteShift);
  }
  return {std::move(handle), stamp_of(status)};
}

BoundedRead read_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind,
                         Links links) {
  const BoundedFile opened = open_at_most(file, largest, kind, links);
  return {read_open(opened.descriptor->get(), file, opened.stamp.size), opened.stamp};
}

void write(const std::filesystem::path& file, std::string_view bytes) {
  const SystemCalls& calls = system_calls();
  std::string temporary = file.parent_path() / kTemporaryPattern;
  const int handle = calls.create(temporary.data());
  if (handle < 0) throw Error("cannot write {}: {}", file.string(), std::strerror(errno));

  int reason = write_all(handle, bytes) && calls.sync(handle) == 0 ? 0 : (errno ? errno : EIO);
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
  const Descriptor handle(
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | mode, 0644));
  if (handle.get() < 0) throw Error("cannot write {}: {}", file.string(), std::strerror(errno));
  struct stat status {};
  if (::fstat(handle.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Error("cannot write {}: it is not a file", file.string());
  if (!write_all(handle.get(), bytes))
    throw Error("cannot write {}: {}", file.string(), std::strerror(errno));
}

void remove_unfinished(const std::filesystem::path& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename();
    const bool is_temporary = name.starts_with(kTemporaryPrefix) && name.size() == kTemporaryPattern.size() &&
                              !entry.path().has_extension();
    if (is_temporary && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

Lock::Lock(const std::filesystem::path& file) {
  // Read-only is enough for flock, and opens a lock file that a read-only home already holds. A link is not
  // followed, since it may lead out of the home, and a FIFO or a device opens at once and is then refused.
  handle_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (handle_ < 0) {
    failure_ = errno == ELOOP ? fmt::format("{} is a link", file.string())
                              : fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
    return;
  }
  struct stat status {};
  if (::fstat(handle_, &status) != 0 || !S_ISREG(status.st_mode)) {
    failure_ = fmt::format("{} is not a plain file", file.string());
    ::close(std::exchange(handle_, -1));
    return;
  }
  int result = 0;
  while ((result = ::flock(handle_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) continue;
  if (result == 0) {
    outcome_ = Outcome::held;
    return;
  }
  const bool taken = errno == EWOULDBLOCK;
  outcome_ = taken ? Outcome::taken : Outcome::unusable;
  failure_ = taken ? fmt::format("{} is held by another process", file.string())
                   : fmt::format("cannot lock {}: {}", file.string(), std::strerror(errno));
  ::close(std::exchange(handle_, -1));
}

Lock::~Lock() {
  if (handle_ >= 0) ::close(handle_);
}

bool is_plain_name(std::string_view name) {
  constexpr std::string_view kForbidden("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
         name.find_first_of(kForbidden) == std::string_view::npos;
}

SystemCalls& system_calls() {
  static SystemCalls calls{[](char* name) { return ::mkostemp(name, O_CLOEXEC); }, ::write, ::fsync, ::close,
                           std::rename};
  return calls;
}

}  // namespace rilobix::files
