#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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

// A small file system of its own, mounted on a new folder for as long as this object lives, and filled to the
// last byte by one file but for `room` bytes. Mounting needs root; where it fails, `path()` is empty and
// `why_not()` says why.
class FullFileSystem {
 public:
  explicit FullFileSystem(std::uintmax_t room = 0);
  ~FullFileSystem();
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& why_not() const { return why_not_; }

  // Fills it again to the last byte but for `room` bytes, or frees that many.
  void leave_room(std::uintmax_t room);
  void set_read_only(bool read_only);
  // Puts `folder` on this file system: it is removed, with what it holds, and a link to this file system
  // takes its place. False, and nothing is changed, where no file system could be mounted.
  bool holds(const std::filesystem::path& folder) const;

 private:
  std::string options_;
  TempFolder mount_point_;
  std::filesystem::path path_;
  std::string why_not_;
};

}  // namespace rilobix
