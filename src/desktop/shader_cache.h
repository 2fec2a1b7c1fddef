#pragma once

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace rilobix {

// Keeps the GL driver's cache of compiled shaders in `folder` for as long as it lives, so that a start does
// not compile every shader again, and the driver writes nothing outside the app's folders. Make it before the
// driver is loaded. A place or a choice that the user gave in the driver's own variables stands. Without a
// folder that can be written the driver keeps no cache, which costs time and nothing else.
class ShaderCache {
 public:
  // An empty folder keeps no cache.
  explicit ShaderCache(const std::filesystem::path& folder);
  // Gives the environment back as it found it, so that the next window of the process chooses afresh.
  ~ShaderCache();
  ShaderCache(const ShaderCache&) = delete;
  ShaderCache& operator=(const ShaderCache&) = delete;

  bool keeps() const {
    return std::getenv("MESA_SHADER_CACHE_DIR") && !std::getenv("MESA_SHADER_CACHE_DISABLE");
  }

 private:
  void set(const char* name, const char* value);

  std::vector<const char*> set_;
};

}  // namespace rilobix
