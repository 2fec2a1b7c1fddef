#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "engine/device/media.h"
#include "engine/scene/component.h"

namespace rilobix {

class Camera;
class RenderTarget;

namespace MediaRecorder {

// Returns once the file is written, or the failure logged.
void RecordMovie(const std::filesystem::path& encodedFilePath, unsigned MovWidth, unsigned MovHeight,
                 std::span<const Bitmap> frames, int fps);

}  // namespace MediaRecorder

// Films what a scene camera sees into an MP4 file of the gallery. Pictures are encoded as they are taken.
class WebCameraRecorder : public Component {
 public:
  // While it is recording, this stops and saves nothing.
  void startRecording();
  void stopRecording();
  bool recording() const { return target_ != nullptr; }

  Ref<Camera> videoSource;

  static void describe(Type<WebCameraRecorder>& type);

 private:
  void on_start() override;
  void on_late_frame() override;
  void on_disable() override { stopRecording(); }
  double elapsed() const;

  int SrcWidth = 0;
  int SrcHeight = 0;
  double startingTime = 0;
  int frame_count_ = 0;
  std::shared_ptr<RenderTarget> target_;
  std::unique_ptr<MovieWriter> movie_;  // stays after the stop, to be written out
};

}  // namespace rilobix
