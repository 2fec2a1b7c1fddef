#include "engine/base/on_demand.h"

#include <dlfcn.h>

#include <cstdlib>

#include "engine/base/log.h"

namespace rilobix {

void* on_demand(const char* library, const char* name) {
  // A library already loaded is found again, and its count of users is of no matter: it stays to the end.
  void* const handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    log::error("{} cannot be loaded: {}", library, dlerror());
    std::abort();
  }
  void* const found = dlsym(handle, name);
  if (!found) {
    log::error("{} has no {}", library, name);
    std::abort();
  }
  return found;
}

}  // namespace rilobix
