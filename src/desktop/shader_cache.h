#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace rilobix {

// Keeps the GL driver's cache of compiled shaders in `folder` for as long as it lives, so that a start does
// not compile every shader again, and the driver writes nothing outside the app's folders. Make it before the
// driver is loaded. A place, a size or a choice that the user gave in the driver's own variables stands.
// Without a folder that can be written, or on a nearly full disk, the driver keeps no cache, which costs time
// and nothing else: the driver maps a file of its cache, and a file system that cannot grow it kills the app.
class ShaderCache {
 public:
  // Beside the driver's own files, so that whoever empties its cache forgets what was compiled ahead too.
  static constexpr const char* kCompiledAheadFile = "mesa_shader_cache/compiled-ahead";

  // An empty folder keeps no cache.
  explicit ShaderCache(const std::filesystem::path& folder);
  // Gives the environment back as it found it, so that the next window of the process chooses afresh.
  ~ShaderCache();
  ShaderCache(const ShaderCache&) = delete;
  ShaderCache& operator=(const ShaderCache&) = delete;

  // Whether the driver keeps a cache in this run, in our folder or in one that the user chose.
  bool keeps() const { return keeps_; }
  // Once the driver has opened its cache, takes the room of the file that it maps, so that a disk that fills
  // up later cannot kill the app.
  void hold_room() const;

  // Whether an earlier run told `remember_compiled_ahead` that it had compiled every program into this cache
  // with `build`, which names both the program and the driver. Never for an empty build.
  bool compiled_ahead_for(std::string_view build) const;
  // Whether such a build began with `program`, the build of the app alone: what can be told before the driver
  // is loaded. Never for an empty one.
  bool compiled_ahead_by(std::string_view program) const;
  // At best: where that cannot be written, the next start compiles ahead again.
  void remember_compiled_ahead(std::string_view build) const;

 private:
  void set(const char* name, const char* value);

  std::vector<const char*> set_;
  bool keeps_ = false;
  std::filesystem::path place_;  // Empty where Mesa chooses.
};

// The most that the driver's cache may hold on a file system with `free_bytes` of room, or nothing when it is
// too full for a cache worth having. The learners' answers need that room more than the shaders do.
std::optional<std::uint64_t> shader_cache_size(std::uint64_t free_bytes);

}  // namespace rilobix
