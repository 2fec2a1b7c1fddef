/*
 * Opens the file once for its length and once for its sound, which is decoded whole into memory.
 * The temporary VideoDecoder throws if there are no pictures, so no clip results.
 */
#include "engine/video/video_clip.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/video/video_decoder.h"

namespace rilobix {

std::shared_ptr<VideoClip> VideoClip::load(const AssetFile& file) {
  auto clip = std::make_shared<VideoClip>();
  clip->file = file.path;
  clip->seconds = VideoDecoder(file.path).seconds();
  if (Sound sound = read_video_sound(file.path); !sound.samples.empty()) {
    clip->sound = AudioClip::from_sound(file.path.stem(), std::move(sound));
  }
  return clip;
}

}  // namespace rilobix
