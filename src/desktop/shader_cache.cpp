#include "desktop/shader_cache.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMegabyte = 1024 * 1024;
// A cache smaller than this holds too little of the course to be worth the room; the driver's own file of
// its cache's contents, 1.3 MB, comes on top.
constexpr std::uint64_t kSmallest = 4 * kMegabyte;
// More than the whole course needs.
constexpr std::uint64_t kLargest = 64 * kMegabyte;
// The share of the free room that the cache may take.
constexpr std::uint64_t kShare = 4;

// What the user set in one of the driver's variables; Mesa reads the older name when the newer one is unset.
const char* users(const char* name, const char* older_name) {
  if (const char* value = std::getenv(name)) return value;
  return std::getenv(older_name);
}

// As the driver reads its yes-or-no variables.
bool says_yes(const char* value) {
  const std::string_view answer = value;
  return answer == "1" || text::equal_ignoring_case(answer, "true") ||
         text::equal_ignoring_case(answer, "yes") || text::equal_ignoring_case(answer, "y");
}

bool can_write_in(const fs::path& folder) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (!failure && access(folder.c_str(), W_OK | X_OK) == 0) return true;
  log::warning("the shaders are compiled at every start: {} cannot be written", folder.string());
  return false;
}

// The free room of the file system that holds `folder`, or of the one that will once the driver makes it.
std::uint64_t free_room(fs::path folder) {
  std::error_code failure;
  while (!fs::exists(folder, failure) && folder.has_relative_path()) folder = folder.parent_path();
  const fs::space_info space = fs::space(folder, failure);
  return failure ? 0 : space.available;
}

}  // namespace

std::optional<std::uint64_t> shader_cache_size(std::uint64_t free_bytes) {
  const std::uint64_t size = std::min(free_bytes / kShare, kLargest);
  if (size < kSmallest) return std::nullopt;
  return size;
}

ShaderCache::ShaderCache(const fs::path& folder) {
  const char* disable = users("MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE");
  if (disable && says_yes(disable)) return;
  fs::path place;
  if (const char* chosen = users("MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR")) {
    place = chosen;
  } else if (!folder.empty() && can_write_in(folder)) {
    place = folder;
    set("MESA_SHADER_CACHE_DIR", folder.c_str());
  }
  const std::uint64_t room = place.empty() ? 0 : free_room(place);
  const std::optional<std::uint64_t> size = place.empty() ? std::nullopt : shader_cache_size(room);
  // Without a folder Mesa would keep its cache in the user's own cache folder.
  if (!size && !disable) {
    if (!place.empty()) {
      log::warning(
          "the shaders are compiled at every start: the disk of {} has {} MB free, and the cache needs {} MB",
          place.string(), room / kMegabyte, kSmallest * kShare / kMegabyte);
    }
    set("MESA_SHADER_CACHE_DISABLE", "true");
    return;
  }
  keeps_ = true;
  place_ = place;
  if (size && !users("MESA_SHADER_CACHE_MAX_SIZE", "MESA_GLSL_CACHE_MAX_SIZE")) {
    set("MESA_SHADER_CACHE_MAX_SIZE", fmt::format("{}K", *size / 1024).c_str());
  }
}

void ShaderCache::hold_room() const {
  if (!keeps_ || place_.empty()) return;
  const fs::path index = place_ / "mesa_shader_cache" / "index";  // A sparse file that Mesa maps whole.
  const int file = open(index.c_str(), O_RDWR | O_CLOEXEC);
  if (file < 0) return;
  struct stat status {};
  if (fstat(file, &status) == 0 && status.st_blocks * 512 < status.st_size &&
      fallocate(file, 0, 0, status.st_size) != 0 && errno != EOPNOTSUPP) {
    log::warning("the room of the shader cache cannot be held: {}", std::strerror(errno));
  }
  close(file);
}

bool ShaderCache::compiled_ahead_for(std::string_view build) const {
  if (build.empty() || place_.empty()) return false;
  try {
    // Anything longer than the build cannot be it, and is not read: nor is anything but a file.
    return files::read_at_most(place_ / kCompiledAheadFile, build.size(), "a note of what was compiled")
               .bytes == build;
  } catch (const Error&) {
    return false;
  }
}

bool ShaderCache::compiled_ahead_by(std::string_view program) const {
  // A build names a few hundred libraries at most.
  constexpr std::size_t kLongestBuild = 64 * 1024;
  if (program.empty() || place_.empty()) return false;
  try {
    const std::string build =
        files::read_at_most(place_ / kCompiledAheadFile, kLongestBuild, "a note of what was compiled").bytes;
    return build.starts_with(program) && build.size() > program.size() &&
           (build[program.size()] == ' ' || build[program.size()] == '\n');
  } catch (const Error&) {
    return false;
  }
}

void ShaderCache::remember_compiled_ahead(std::string_view build) const {
  if (build.empty() || place_.empty()) return;
  const fs::path file = place_ / kCompiledAheadFile;
  // What a run that was killed as it wrote left beside it, which nothing else removes.
  files::remove_unfinished(file.parent_path());
  try {
    files::write(file, build);
  } catch (const Error& error) {
    log::info("the next start compiles ahead again: {}", error.what());
  }
}

ShaderCache::~ShaderCache() {
  for (const char* name : set_) unsetenv(name);
}

void ShaderCache::set(const char* name, const char* value) {
  setenv(name, value, 1);
  set_.push_back(name);
}

}  // namespace rilobix
