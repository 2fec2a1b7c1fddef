#include "engine/base/settings.h"

#include <cstdlib>

#include "engine/base/base_state.h"

namespace rilobix {

Folders& folders() { return base_state().folders; }

std::string setting(const char* name) {
  // Outside an app, as its command line is read, none is replaced.
  if (const BaseState* base = Installed<BaseState>::existing()) {
    if (const auto found = base->setting_overrides.find(name); found != base->setting_overrides.end())
      return found->second;
  }
  const char* value = std::getenv(name);
  return value ? value : "";
}

void override_setting(const std::string& name, std::string value) {
  base_state().setting_overrides[name] = std::move(value);
}

}  // namespace rilobix
