#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace rilobix {

class Texture;

inline constexpr int kLongestPhotoSide = 512;  // pixels
// A picture of the largest size that is drawn is far smaller; a larger file is refused before it is read.
inline constexpr std::uintmax_t kLargestPhotoBytes = 48 << 20;

// Reduced to `longest_side`. Null when there is no such file, or, with a warning, when it cannot be read or
// is larger than kLargestPhotoBytes.
std::shared_ptr<Texture> load_photo(const std::filesystem::path& file, int longest_side = kLongestPhotoSide);

}  // namespace rilobix
