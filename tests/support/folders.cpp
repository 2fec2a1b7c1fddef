#include "support/folders.h"

#include <cstdlib>
#include <fstream>

#include "engine/base/error.h"

namespace rilobix {

std::filesystem::path repository_path(std::string_view relative) {
  return std::filesystem::path(RILOBIX_SOURCE_DIR) / relative;
}

TempFolder::TempFolder() {
  std::string name = std::filesystem::temp_directory_path() / "rilobix-XXXXXX";
  if (!mkdtemp(name.data())) throw Error("cannot create {}", name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(std::string_view relative, std::string_view contents) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
  return file;
}

}  // namespace rilobix
