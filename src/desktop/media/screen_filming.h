/*
 * Records the window and the microphone into a movie, and tells the receiver about each step by
 * message. The format and the file name have to be set before prepare, which checks them. start
 * then opens the movie and the microphone and sets film going, which feeds both once a frame until
 * stop.
 */
#pragma once

#include <memory>
#include <string>

#include "desktop/media/ffmpeg_movie.h"
#include "engine/audio/microphone.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"

namespace rilobix {

// Films the window with the microphone's sound, for the activity's screen recorder.
class ScreenVideo {
 public:
  MovieFormat format;
  std::string file_name;
  std::string receiver;
  std::string callback;

  void prepare() {
    if (filming_) return;
    prepared_ = format.width > 0 && format.height > 0 && format.frames_per_second > 0 &&
                files::is_plain_name(file_name);
    tell(prepared_ ? "init_record_success" : "init_record_error");
  }

  void start() {
    // A successful prepare is good for one start; a second start without it does nothing.
    if (!std::exchange(prepared_, false)) return;
    movie_ = open_ffmpeg_movie(folders().data(), format);
    microphone_ = microphones().open("", MovieFormat::kSoundRate);
    started_at_ = app_clock().real_time();
    filming_ = detach(film());
    tell("start_record");
  }

  void stop() {
    prepared_ = false;
    // The open microphone marks a running recording, so a repeated stop ends here.
    if (!microphone_) return;
    // film reads the microphone, so it is stopped before the stream is taken away.
    filming_.stop();
    // Adds the sound that has gathered since the last frame.
    movie_->add_sound(std::exchange(microphone_, nullptr)->read());
    movie_->finish(file_name + ".mp4", elapsed());
    tell("stop_record");
  }

 private:
  Task film() {
    while (true) {
      // The capture waits until the frame has been drawn.
      co_await end_of_frame();
      if (movie_->wants_picture(elapsed())) movie_->add_picture(renderer().capture(), elapsed());
      movie_->add_sound(microphone_->read());
      co_await next_frame();
    }
  }

  double elapsed() const { return app_clock().real_time() - started_at_; }
  void tell(const char* news) const { post_message(receiver, callback, news); }

  bool prepared_ = false;
  double started_at_ = 0;
  Running filming_;
  std::unique_ptr<MicrophoneStream> microphone_;
  std::unique_ptr<MovieWriter> movie_;  // stays after the stop, to be written out
};

}  // namespace rilobix
