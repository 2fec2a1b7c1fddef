/*
 * Moves a clip's pictures into a texture, timed by the mixer's clock. play opens the decoder if
 * needed and starts the sound at time_; from then on on_frame advances time_ and shows the picture
 * that is due. Being prepared means that decoder_ is set, so stop, which drops it and zeroes
 * time_, leads back to the beginning, while pause keeps both.
 */
#include "engine/video/video_player.h"

#include "engine/scene/type.h"
#include "engine/video/video_decoder.h"

namespace rilobix {

void VideoPlayer::describe(Type<VideoPlayer>& type) {
  type.property("clip", &VideoPlayer::clip, &VideoPlayer::set_clip)
      .field("play_on_enable", &VideoPlayer::play_on_enable)
      .field("loop", &VideoPlayer::loop)
      .field("volume", &VideoPlayer::volume)
      .operation("play", &VideoPlayer::play)
      .operation("pause", &VideoPlayer::pause)
      .operation("stop", &VideoPlayer::stop);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::set_clip(std::shared_ptr<VideoClip> clip) {
  // The decoder belongs to the old clip's file, and prepare would keep using it if it were still
  // there.
  stop();
  clip_ = std::move(clip);
}

void VideoPlayer::prepare() {
  if (decoder_ || !clip_) return;
  decoder_ = std::make_unique<VideoDecoder>(clip_->file);
  // A damaged file makes this call stop(), which drops the decoder again, so play asks
  // is_prepared() afterwards.
  show_due_picture();
}

void VideoPlayer::play() {
  if (playing_ || !active_and_enabled()) return;
  if (clip_ && time_ >= clip_->seconds) stop();
  prepare();
  playing_ = is_prepared();
  if (playing_ && clip_->sound) voice_ = mixer().play(clip_->sound, {.position = time_, .volume = volume});
}

void VideoPlayer::pause() {
  playing_ = false;
  if (voice_) mixer().stop(std::exchange(voice_, 0));
}

void VideoPlayer::stop() {
  pause();
  decoder_.reset();
  time_ = 0;
}

void VideoPlayer::on_enable() {
  if (play_on_enable) play();
}

void VideoPlayer::on_frame() {
  if (!playing_) return;
  time_ = std::min(time_ + mixer().delta(), clip_->seconds);
  show_due_picture();
  if (time_ < clip_->seconds) return;
  // time_ stays at the clip's end here, which is how play knows to rewind.
  pause();
  if (loop) play();
}

void VideoPlayer::show_due_picture() {
  std::optional<Bitmap> picture;
  // Damage in the middle of the file ends the playing, so that it is logged once.
  if (!guarded(this, [&] { picture = decoder_->advance_to(time_); })) return stop();
  if (!picture) return;
  if (texture_) return texture_->set_bitmap(std::move(*picture));
  texture_ = std::make_shared<Texture>(std::move(*picture), Texture::Mipmaps::kNo);
}

}  // namespace rilobix
