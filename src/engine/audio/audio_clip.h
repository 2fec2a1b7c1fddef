#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound.h"
#include "engine/scene/asset.h"

namespace rilobix {

struct AssetFile;

// A named sound. One from a file knows its length at once, and is decoded when first heard.
class AudioClip : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".wav", ".ogg", ".flac", ".mp3"};
  static std::shared_ptr<AudioClip> load(const AssetFile& file);

  // Any file, such as a learner's recording. Throws when it is not a sound. It is decoded at once, since
  // it may be overwritten.
  static std::shared_ptr<AudioClip> from_file(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> from_sound(std::string name, Sound sound);

  // In seconds.
  double length() const { return format_.seconds(); }
  const SoundFormat& format() const { return format_; }
  // A file that cannot be decoded after all is logged once and gives no samples.
  const Sound& sound();

 private:
  std::filesystem::path file_;
  SoundFormat format_;
  std::optional<Sound> sound_;
};

}  // namespace rilobix
