#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Whole files. Failures throw an Error that names the file and the reason.
namespace rilobix::files {

std::string read(const std::filesystem::path& file);
// As read(), for a file that could be made large enough to exhaust the memory: one of more than `largest`
// bytes is refused unread, with "FILE: `kind` may take 16 MB, and this one takes 64 MB".
std::string read_at_most(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind);

// Writes a temporary file beside `file`, syncs it and renames it, so that whatever happens the file is
// either the old one or the new one. The folder must exist.
void write(const std::filesystem::path& file, std::string_view bytes);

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
  int handle_ = -1;
  Outcome outcome_ = Outcome::unusable;
  std::string failure_;
};

// Whether `name` can stand in a path without leading out of its folder.
bool is_plain_name(std::string_view name);

// The system calls behind write(), which tests replace to make each of them fail.
struct SystemCalls {
  int (*create)(char* name_template);
  long (*write)(int file, const void* bytes, std::size_t size);
  int (*sync)(int file);
  int (*close)(int file);
  int (*rename)(const char* from, const char* to);
};
SystemCalls& system_calls();

}  // namespace rilobix::files
