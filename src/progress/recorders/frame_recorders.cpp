#include "progress/recorders/frame_recorders.h"

#include <cmath>

#include "core/learner/player.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "progress/recorders/recording.h"

namespace rilobix {
namespace {

constexpr int kJpegQuality = 50;
// A shorter duration would be written with an exponent, which ffmpeg does not read.
constexpr double kShortestFrameSeconds = 0.001;

}  // namespace

void FrameRecorder::describe(Type<FrameRecorder>& type) {
  type.field("user", &FrameRecorder::user)
      .field("frameRate", &FrameRecorder::frameRate)
      .operation("OnRecButtonClick", &FrameRecorder::OnRecButtonClick)
      .operation("StartRecording", &FrameRecorder::StartRecording)
      .operation("StopRecording", &FrameRecorder::StopRecording);
}

void FrameRecorder::on_enable() { lifecycle().target_frame_rate = frameRate; }

void FrameRecorder::on_disable() {
  StopRecording();
  lifecycle().target_frame_rate = Lifecycle().target_frame_rate;
}

void FrameRecorder::OnRecButtonClick() {
  if (isRecording()) return StopRecording();
  StartRecording();
}

bool FrameRecorder::StartRecording() {
  if (isRecording()) return false;
  int& counter = counter_of(learner_in(user));
  folder_ = session_capture(*user, folder_suffix());
  open_source();
  std::error_code failure;
  if (std::filesystem::create_directories(folder_, failure)) counter = 0;
  if (failure) {
    close_source();
    throw Error("cannot create {}: {}", folder_.string(), failure.message());
  }
  log::info("{}{}/", start_message(), folder_.string());

  next_number_ = counter;
  lastFrameTime = app_clock().game_time();
  if (!writer_) writer_.emplace();
  writer_->begin(folder_);
  capturing_ = start_task(capture_every_frame());
  return true;
}

void FrameRecorder::StopRecording() {
  if (!isRecording()) return;
  capturing_.stop();
  queue_copies(1);
  latest_jpeg_.reset();
  close_source();
  writer_->end(end_message());
}

void FrameRecorder::wait_until_written() {
  if (writer_) writer_->wait();
}

Task FrameRecorder::capture_every_frame() {
  while (true) {
    co_await end_of_frame();
    if (!guarded(this, [this] { capture(); })) StopRecording();
    co_await next_frame();
  }
}

void FrameRecorder::capture() {
  const auto slot_at = [this](double time) { return std::trunc(time * frameRate); };
  const int slots_begun = static_cast<int>(slot_at(app_clock().game_time()) - slot_at(lastFrameTime));
  if (slots_begun < 1) return;
  if (const auto picture = take_picture())
    latest_jpeg_ = std::make_shared<const std::string>(encode_jpeg(*picture, kJpegQuality));
  queue_copies(slots_begun);
}

// The copies share the time since the last ones, so that all durations add up to the time recorded.
void FrameRecorder::queue_copies(int count) {
  const double now = app_clock().game_time();
  const double seconds = (now - lastFrameTime) / count;
  if (!latest_jpeg_ || seconds < kShortestFrameSeconds) return;
  for (int copy = 0; copy < count; ++copy)
    writer_->add(next_number_++, latest_jpeg_, static_cast<float>(seconds));
  lastFrameTime = now;
  if (user) counter_of(*user) = next_number_;
}

void ScreenRecorder::describe(Type<ScreenRecorder>& type) { type.base<FrameRecorder>(); }

void ScreenRecorder::on_create() { keep_with_learner(*this, user); }

int& ScreenRecorder::counter_of(Player& learner) const { return learner.ScreenSavingFrameNumber; }

std::optional<Bitmap> ScreenRecorder::take_picture() { return renderer().capture(); }

void CamRecorder::describe(Type<CamRecorder>& type) {
  type.base<FrameRecorder>().field("RecButton", &CamRecorder::RecButton);
}

void CamRecorder::OnRecButtonClick() {
  FrameRecorder::OnRecButtonClick();
  if (RecButton) show_recording_state(*RecButton, isRecording() ? "Stop" : "Rec", isRecording());
}

int& CamRecorder::counter_of(Player& learner) const { return learner.CamSavingFrameNumber; }

std::string CamRecorder::end_message() const {
  return "WABCAM RECORDER IO THREAD FINISHED: " + (folder() / FrameWriter::kListName).string();
}

void CamRecorder::open_source() {
  const std::vector<std::string> names = camera_names();
  if (names.empty()) throw Error("device doesn't have any cameras");
  feed_ = device().media().open_camera(names.front(), renderer().screen_size());
}

}  // namespace rilobix
