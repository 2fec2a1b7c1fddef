#pragma once

#include <memory>

#include "engine/audio/mixer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"

namespace rilobix {

class VideoDecoder;

// Plays a video into a texture, and its sound track into the mixer. It follows the audio clock, so the game's
// time scale does not hold it; disabling it stops it. Without a clip, or with a damaged one, it never becomes
// prepared and never plays.
class VideoPlayer : public Component {
 public:
  static void describe(Type<VideoPlayer>& type);

  VideoPlayer();
  ~VideoPlayer() override;

  bool play_on_enable = false;
  bool loop = false;
  // Read when playing starts.
  float volume = 1;

  const std::shared_ptr<VideoClip>& clip() const { return clip_; }
  void set_clip(std::shared_ptr<VideoClip> clip);

  // Opens the clip and puts its first picture into the texture, at once.
  void prepare();
  bool is_prepared() const { return decoder_ != nullptr; }
  // Goes on after a pause, and otherwise starts from the beginning.
  void play();
  void pause();
  void stop();
  // False again when a video that does not loop has ended; its last picture stays.
  bool is_playing() const { return playing_; }
  double time() const { return time_; }

  // None until it is first prepared, and from then on always the same one.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void on_enable() override;
  void on_frame() override;
  void on_disable() override { stop(); }

 private:
  void show_due_picture();

  std::shared_ptr<VideoClip> clip_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<Texture> texture_;
  Mixer::VoiceId voice_ = 0;
  double time_ = 0;
  bool playing_ = false;
};

}  // namespace rilobix
