#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace rilobix {

// Plays one clip at a time, while it is active and enabled. It keeps its clip when that has ended.
class AudioSource : public Component {
 public:
  static void describe(Type<AudioSource>& type);

  bool play_on_enable = false;
  bool loop = false;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Another clip, or none, stops the one that plays.
  void set_clip(std::shared_ptr<AudioClip> clip);

  // From 0 to 1.
  float volume() const { return volume_; }
  void set_volume(float volume);

  // These cut off what was playing. Without a clip nothing plays.
  void play() { play_from(0); }
  void play(std::shared_ptr<AudioClip> clip);
  void play_from(double seconds);
  void stop();
  void pause();
  void resume();
  // False while paused.
  bool is_playing() const;

  // The present playing, for one who must later stop or pause it without touching whatever came after.
  Mixer::VoiceId voice() const { return voice_; }

  void on_enable() override;
  void on_disable() override { stop(); }

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  Mixer::VoiceId voice_ = 0;
};

}  // namespace rilobix
