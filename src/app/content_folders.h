#pragma once

#include <filesystem>
#include <vector>

namespace rilobix {

// The sample course of this build: its sources, then what was generated from them.
std::vector<std::filesystem::path> built_in_content_folders();

}  // namespace rilobix
