#pragma once

#include <filesystem>

namespace rilobix {

// A tmpfs of 1 MB mounted on a folder for as long as this object lives, so that a test can fill it or make it
// read-only for real. Mounting needs root or its capability.
class SmallDisk {
 public:
  // What was in the folder stays hidden until the end.
  explicit SmallDisk(const std::filesystem::path& folder);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // False when this machine refused the mount; the rest then does nothing.
  bool mounted() const { return mounted_; }

  // Writes a file until no byte more fits, and removes it.
  void fill();
  void make_room();
  void set_read_only(bool read_only);

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace rilobix
