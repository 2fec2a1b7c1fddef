#pragma once

#include <filesystem>
#include <memory>

namespace rilobix {

class Texture;

inline constexpr int kLongestPhotoSide = 512;  // pixels

// Reduced to `longest_side`. Null when there is no such file, or, with a warning, when it cannot be read.
std::shared_ptr<Texture> load_photo(const std::filesystem::path& file, int longest_side = kLongestPhotoSide);

}  // namespace rilobix
