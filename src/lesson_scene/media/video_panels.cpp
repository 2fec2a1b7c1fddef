/*
 * Two components show a video in a UI image and start sound beside it. PlayVideoMP4 fetches its
 * players when enabled, finds the sound by the video's name, and refreshes the image and the icons
 * on each frame. VideoScript works on references set from outside and starts everything in one
 * short routine.
 */
#include "lesson_scene/media/video_panels.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/video/video_player.h"

namespace rilobix {

void PlayVideoMP4::describe(Type<PlayVideoMP4>& type) {
  type.field("Play", &PlayVideoMP4::Play)
      .field("Pause", &PlayVideoMP4::Pause)
      .field("playOnAwake", &PlayVideoMP4::playOnAwake)
      .field("image", &PlayVideoMP4::image)
      .operation("PlayVideoStreamingAssets", &PlayVideoMP4::PlayVideoStreamingAssets)
      .operation("VideoToImageTexture", &PlayVideoMP4::VideoToImageTexture);
}

void PlayVideoMP4::on_enable() {
  videoPlayer = object().get<VideoPlayer>();
  audioSource = object().get<AudioSource>();
  VideoToImageTexture();
  if (playOnAwake) PlayVideoStreamingAssets();
}

void PlayVideoMP4::on_frame() {
  VideoToImageTexture();
  if (!Play || !Pause) return;
  Pause->set_active(videoPlayer->is_playing());
  Play->set_active(!videoPlayer->is_playing());
}

void PlayVideoMP4::on_disable() {
  // playVideo() assigns the sound again on its next run.
  if (audioSource) audioSource->set_clip(nullptr);
}

void PlayVideoMP4::VideoToImageTexture() {
  // Only an empty image is filled, so a texture that is already there stays. on_frame() repeats
  // the call, which covers a player that has no texture yet when the panel is enabled.
  if (!image->texture) image->texture = videoPlayer->texture();
}

Routine PlayVideoMP4::playVideo() {
  // A missing or damaged video has been logged, and waiting would not make it ready.
  if (!videoPlayer->clip()) co_return;
  log::info("videoPlayer.name: {}", videoPlayer->clip()->name);
  // Looked up on each run, so a sound from an earlier video is not started with this one; without
  // a match the audio source is left alone.
  Clip = assets().find<AudioClip>(videoPlayer->clip()->name);
  if (Clip) audioSource->set_clip(Clip);
  videoPlayer->prepare();
  if (!videoPlayer->is_prepared()) co_return;

  log::info("Done Preparing Video");
  VideoToImageTexture();
  videoPlayer->play();
  if (Clip) audioSource->play();
  log::info("Playing Video");
  while (videoPlayer->is_playing()) co_await next_frame();
  log::info("Done Playing Video");
}

void VideoScript::describe(Type<VideoScript>& type) {
  type.field("rawImg", &VideoScript::rawImg)
      .field("vidPlayer", &VideoScript::vidPlayer)
      .field("audioSrc", &VideoScript::audioSrc)
      .operation("PlayVid", &VideoScript::PlayVid);
}

Routine VideoScript::PlayVideo() {
  vidPlayer->prepare();
  // Waits at most once, for one second of game time.
  if (!vidPlayer->is_prepared()) co_await game_seconds(1);
  rawImg->texture = vidPlayer->texture();
  vidPlayer->play();
  audioSrc->play();
}

}  // namespace rilobix
