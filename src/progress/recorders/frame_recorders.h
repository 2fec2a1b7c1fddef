#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/media.h"
#include "engine/scene/component.h"
#include "progress/recorders/frame_writer.h"

namespace rilobix {

class Button;
class Player;

// Records pictures at a fixed rate into a new folder of the gallery. While it is enabled, the whole app runs
// at that rate.
class FrameRecorder : public Component {
 public:
  virtual void OnRecButtonClick();
  // False when it is already recording. Throws when the source or the folder fails.
  bool StartRecording();
  // What is queued is still written, whatever comes next.
  void StopRecording();
  bool isRecording() const { return static_cast<bool>(capturing_); }
  void wait_until_written();

  Ref<Player> user;
  int frameRate = 10;

  static void describe(Type<FrameRecorder>& type);

 protected:
  const std::filesystem::path& folder() const { return folder_; }

 private:
  virtual const char* folder_suffix() const = 0;
  virtual int& counter_of(Player& learner) const = 0;
  virtual std::string start_message() const = 0;
  virtual std::string end_message() const = 0;
  virtual void open_source() {}
  virtual void close_source() {}
  // None while the source has nothing new.
  virtual std::optional<Bitmap> take_picture() = 0;

  void on_enable() override;
  void on_disable() override;
  Task capture_every_frame();
  void capture();
  void queue_copies(int count);

  Running capturing_;
  std::filesystem::path folder_;
  int next_number_ = 0;      // not read from the learner, who may be replaced in mid-recording
  double lastFrameTime = 0;  // the game time up to which frames are queued
  std::shared_ptr<const std::string> latest_jpeg_;
  std::optional<FrameWriter> writer_;
};

// Films the window, across scenes.
class ScreenRecorder final : public FrameRecorder {
 public:
  static void describe(Type<ScreenRecorder>& type);

 private:
  void on_create() override;
  const char* folder_suffix() const override { return "_screen"; }
  int& counter_of(Player& learner) const override;
  std::string start_message() const override { return "Screen Capturing to: "; }
  std::string end_message() const override { return "SCREENRECORDER IO THREAD FINISHED"; }
  std::optional<Bitmap> take_picture() override;
};

// Films the device's first camera, and shows its state on its button.
class CamRecorder final : public FrameRecorder {
 public:
  void OnRecButtonClick() override;

  Ref<Button> RecButton;

  static void describe(Type<CamRecorder>& type);

 private:
  const char* folder_suffix() const override { return "_cam"; }
  int& counter_of(Player& learner) const override;
  std::string start_message() const override { return "Capturing to: "; }
  std::string end_message() const override;
  void open_source() override;
  void close_source() override { feed_.reset(); }
  std::optional<Bitmap> take_picture() override { return feed_->take_new_picture(); }

  std::unique_ptr<CameraFeed> feed_;
};

}  // namespace rilobix
