#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/sound.h"
#include "engine/render/bitmap.h"

namespace rilobix {

// Gives the pictures of a video file in order. Failures throw an Error that names the file.
class VideoDecoder {
 public:
  explicit VideoDecoder(const std::filesystem::path& file);
  ~VideoDecoder();

  double seconds() const;
  // The latest picture that is due at `time`, unless it was given before. The first one is always due.
  std::optional<Bitmap> advance_to(double time);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole sound track in stereo; no samples if the file has none.
Sound read_video_sound(const std::filesystem::path& file);

}  // namespace rilobix
