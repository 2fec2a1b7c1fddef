#pragma once

#include <filesystem>
#include <string_view>

namespace rilobix {

// A path in the repository, such as "tests/data/fresh.rilobix" or "build/screens".
std::filesystem::path repository_path(std::string_view relative);

// A new empty folder that is removed with all it holds.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Creates the file and its folders.
  std::filesystem::path write(std::string_view relative, std::string_view contents) const;

 private:
  std::filesystem::path path_;
};

}  // namespace rilobix
