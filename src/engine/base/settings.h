#pragma once

#include <filesystem>
#include <string>

namespace rilobix {

// Where the app writes; nothing is written anywhere else. The app creates data() at start-up.
struct Folders {
  std::filesystem::path home;
  // Only what can be made again, such as the GL driver's compiled shaders. Empty: none is kept.
  std::filesystem::path cache;

  std::filesystem::path data() const { return home / "profiles"; }
  std::filesystem::path gallery() const { return home / "DCIM" / "VideoRecorders"; }
};

Folders& folders();

// The value of an environment variable such as RILOBIX_SERVER_URL; empty means off.
std::string setting(const char* name);

// Replaces a setting until the app is torn down.
void override_setting(const std::string& name, std::string value);

}  // namespace rilobix
