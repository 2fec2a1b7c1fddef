#include "progress/recorders/camera_movie.h"

#include <utility>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/device/device.h"
#include "engine/render/render_target.h"
#include "engine/render/world/camera.h"
#include "engine/scene/type.h"
#include "progress/recorders/recording.h"

namespace rilobix {

void MediaRecorder::RecordMovie(const std::filesystem::path& encodedFilePath, unsigned MovWidth,
                                unsigned MovHeight, std::span<const Bitmap> frames, int fps) {
  if (fps <= 0) throw Error("a movie cannot have {} frames a second", fps);
  const auto movie = device().media().open_movie(
      encodedFilePath.parent_path(), {static_cast<int>(MovWidth), static_cast<int>(MovHeight), fps});
  double count = 0;
  for (const Bitmap& frame : frames) movie->add_picture(frame, count++ / fps);
  movie->finish(encodedFilePath.filename(), count / fps);
}

void WebCameraRecorder::describe(Type<WebCameraRecorder>& type) {
  type.field("videoSource", &WebCameraRecorder::videoSource)
      .operation("startRecording", &WebCameraRecorder::startRecording)
      .operation("stopRecording", &WebCameraRecorder::stopRecording);
}

void WebCameraRecorder::on_start() {
  log::info("persistentDataPath: {}", folders().data().string());
  if (videoSource) {
    SrcWidth = static_cast<int>(videoSource->pixel_size().x);
    SrcHeight = static_cast<int>(videoSource->pixel_size().y);
  } else {
    log::error("No source for camera!");
  }
  log::info("{} x {}", SrcWidth, SrcHeight);
}

void WebCameraRecorder::startRecording() {
  if (recording()) {
    target_.reset();
    return movie_.reset();
  }
  if (!videoSource) throw Error("No source for camera!");
  std::filesystem::create_directories(folders().gallery());
  movie_ = device().media().open_movie(folders().gallery(), {SrcWidth, SrcHeight});
  target_ = std::make_shared<RenderTarget>(SrcWidth, SrcHeight);
  startingTime = app_clock().game_time();
  frame_count_ = 0;
  log::info("Starting the recording: True");
}

void WebCameraRecorder::on_late_frame() {
  if (!recording() || !movie_->wants_picture(elapsed())) return;
  if (!videoSource) return stopRecording();
  auto own_target = std::exchange(videoSource->target, target_);
  videoSource->render();
  videoSource->target = std::move(own_target);
  movie_->add_picture(target_->read(), elapsed());
  ++frame_count_;
}

void WebCameraRecorder::stopRecording() {
  if (!recording()) return;
  target_.reset();
  log::info("Stoping the recording: !False");
  log::info("FrameCount {} duration {:.7g}", frame_count_, elapsed());
  if (frame_count_ == 0) return;
  std::string name = fmt::format("Camera_{}.mp4", date_and_time_stamp());
  // Two movies may end within one second.
  while (std::filesystem::exists(in_gallery(name))) name.insert(name.rfind('.'), "_");
  movie_->finish(name, elapsed());
  log::info("Video Output: {}", in_gallery(name).string());
}

double WebCameraRecorder::elapsed() const { return app_clock().game_time() - startingTime; }

}  // namespace rilobix
