#include "desktop/shader_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/base/log.h"

namespace rilobix {
namespace {

// Mesa reads the older names when the newer ones are unset.
bool user_chose(const char* name, const char* older_name) {
  return std::getenv(name) != nullptr || std::getenv(older_name) != nullptr;
}

bool can_write_in(const std::filesystem::path& folder) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (!failure && access(folder.c_str(), W_OK | X_OK) == 0) return true;
  log::warning("the shaders are compiled at every start: {} cannot be written", folder.string());
  return false;
}

}  // namespace

ShaderCache::ShaderCache(const std::filesystem::path& folder) {
  if (user_chose("MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR")) return;
  if (!folder.empty() && can_write_in(folder)) {
    set("MESA_SHADER_CACHE_DIR", folder.c_str());
  } else if (!user_chose("MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE")) {
    set("MESA_SHADER_CACHE_DISABLE", "true");  // Mesa would keep it in the user's own cache folder.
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
