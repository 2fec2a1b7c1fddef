#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace rilobix {

class RawImage;
class VideoPlayer;

// A video panel: plays the video of its object into an image, along with the sound clip of the same name, and
// shows a play or a pause icon.
class PlayVideoMP4 : public Component {
 public:
  static void describe(Type<PlayVideoMP4>& type);

  // These two are taken from the component's own object whenever it is enabled.
  Ref<VideoPlayer> videoPlayer;
  Ref<AudioSource> audioSource;
  Ref<Object> Play;
  Ref<Object> Pause;
  bool playOnAwake = false;
  std::shared_ptr<AudioClip> Clip;
  Ref<RawImage> image;

  void PlayVideoStreamingAssets() { start_routine(playVideo()); }
  void VideoToImageTexture();

  void on_enable() override;
  void on_frame() override;
  void on_disable() override;

 private:
  Routine playVideo();
};

// Plays a video into an image and starts a separate audio source with it.
class VideoScript : public Component {
 public:
  static void describe(Type<VideoScript>& type);

  Ref<RawImage> rawImg;
  Ref<VideoPlayer> vidPlayer;
  Ref<AudioSource> audioSrc;

  void PlayVid() { start_routine(PlayVideo()); }

 private:
  Routine PlayVideo();
};

}  // namespace rilobix
