#include "engine/audio/audio_clip.h"

#include <utility>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"

namespace rilobix {

std::shared_ptr<AudioClip> AudioClip::load(const AssetFile& file) {
  auto clip = std::make_shared<AudioClip>();
  clip->file_ = file.path;
  clip->format_ = read_sound_format(file.path);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::from_file(const std::filesystem::path& file) {
  return from_sound(file.stem().string(), read_sound(file));
}

std::shared_ptr<AudioClip> AudioClip::from_sound(std::string name, Sound sound) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->format_ = sound.format();
  clip->sound_ = std::move(sound);
  return clip;
}

const Sound& AudioClip::sound() {
  if (!sound_ && !guarded(nullptr, [this] { sound_ = read_sound(file_); })) sound_.emplace();
  return *sound_;
}

}  // namespace rilobix
