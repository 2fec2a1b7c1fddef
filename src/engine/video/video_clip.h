#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/scene/asset.h"

namespace rilobix {

class AudioClip;
struct AssetFile;

// A video file that was found playable. Its pictures stay on disk.
class VideoClip : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".mp4", ".webm", ".mkv", ".mov"};
  static std::shared_ptr<VideoClip> load(const AssetFile& file);

  std::filesystem::path file;
  double seconds = 0;
  // None for a silent video.
  std::shared_ptr<AudioClip> sound;
};

}  // namespace rilobix
