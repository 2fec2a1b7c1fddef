#include "engine/base/settings.h"

#include <cstdlib>
#include <map>

namespace rilobix {
namespace {

struct Overrides {
  std::map<std::string, std::string> values;
};

}  // namespace

std::string setting(const char* name) {
  const auto& overrides = service<Overrides>().values;
  if (const auto found = overrides.find(name); found != overrides.end()) return found->second;
  const char* value = std::getenv(name);
  return value ? value : "";
}

void override_setting(const std::string& name, std::string value) {
  service<Overrides>().values[name] = std::move(value);
}

}  // namespace rilobix
