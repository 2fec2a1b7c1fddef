/*
 * Drives the device's screen video recorder by calling methods of the current Android activity by
 * name, and copies the finished video into the gallery. RecordManager sets the pace: it prepares
 * the recorder, waits briefly and starts it, and after a stop it waits again and asks for the
 * save. The recordings share one file in the data folder, so a new one waits until the former has
 * been saved, and preparing deletes what is left there. The save itself polls for the file from
 * frame to frame and gives up after a deadline.
 */
#include "progress/recorders/screen_video.h"

#include <utility>

#include "core/learner/player.h"
#include "engine/base/clock.h"
#include "engine/base/settings.h"
#include "engine/device/android.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "progress/recorders/recording.h"

namespace rilobix::Recorder {
namespace {

namespace fs = std::filesystem;
using android::current_activity;

constexpr float SCREEN_WIDTH = 720;
constexpr const char* VIDEO_NAME = "Record";
constexpr int kFramesPerSecond = 30;
constexpr double kPatienceSeconds = 30;

// The slash binds tighter than +=, so the extension is appended to the joined path without a
// separator: "Record.mp4" in the data folder.
fs::path finished_video() { return folders().data() / VIDEO_NAME += ".mp4"; }

// Runs `on_allow` within this call when the permission is already held. Otherwise the answer
// decides, so a caller must not count on either action having run when this returns.
void with_permission(AndroidPermission permission, const AndroidUtils::Action& on_allow,
                     const AndroidUtils::Action& on_deny) {
  if (AndroidUtils::IsPermitted(permission)) return on_allow();
  AndroidUtils::RequestPermission(permission, on_allow, on_deny, on_deny);
}

}  // namespace

void ScreenRecorder::describe(Type<ScreenRecorder>& type) {
  type.base<AndroidUtils>()
      .field("user", &ScreenRecorder::user)
      .operation("PrepareRecorder", &ScreenRecorder::PrepareRecorder)
      .operation("StartRecording", &ScreenRecorder::StartRecording)
      .operation("StopRecording", &ScreenRecorder::StopRecording)
      .operation("SaveVideoToGallery", &ScreenRecorder::SaveVideoToGallery);
}

// Copies the ordinary type info once and changes the name in the copy, so
// type_of<ScreenRecorder>() keeps its short name.
const TypeInfo& ScreenRecorder::type_under_full_name() {
  static const TypeInfo renamed = [] {
    TypeInfo type = type_of<ScreenRecorder>();
    type.name = "Recorder::" + type.name;
    return type;
  }();
  return renamed;
}

// Sets the video up once for the whole run. A screen of 1440 x 2560 gives a video of 720 x 1280
// and a bit rate of 921600 / 100 * 240 * 7 = 15482880.
void ScreenRecorder::on_start() {
  scenes().keep_across_loads(object());
  Vec2 size = renderer().screen_size();
  // Scales the height by the same factor to keep the proportions. A screen no wider than the limit
  // keeps its size.
  if (size.x > SCREEN_WIDTH) size = {SCREEN_WIDTH, size.y * SCREEN_WIDTH / size.x};
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  const int bit_rate = static_cast<int>(static_cast<float>(width * height) / 100 * 240 * 7);
  current_activity().call("setupVideo", {width, height, bit_rate, kFramesPerSecond});
  current_activity().call("setCallback", {android::kPermissionReceiver, "VideoRecorderCallback"});
}

void ScreenRecorder::on_destroy() { current_activity().call("cleanUpRecorder"); }

// Deletes the old file at once, while the device calls depend on the microphone permission.
// Removing a file that does not exist is no error, so the first recording passes too.
void ScreenRecorder::PrepareRecorder() {
  // Or the previous video would pass for this one.
  fs::remove(finished_video());
  const auto prepare = [] {
    current_activity().call("setFileName", {VIDEO_NAME});
    current_activity().call("prepareRecorder");
  };
  with_permission(AndroidPermission::RECORD_AUDIO, prepare,
                  [] { ShowToast("Need microphone to record voice"); });
}

void ScreenRecorder::StartRecording() { current_activity().call("startRecording"); }

void ScreenRecorder::StopRecording() { current_activity().call("stopRecording"); }

void ScreenRecorder::SaveVideoToGallery() {
  // Holds the recorder through a Ref, since the answer to the permission request may come after
  // this method has returned.
  const auto save = [self = Ref(*this)] {
    self->awaits_permission_to_save_ = false;
    self->saving_ = self->start_routine(self->_SaveVideoToGallery());
  };
  const auto give_up = [self = Ref(*this)] {
    self->awaits_permission_to_save_ = false;
    ShowToast("Need WRITE_EXTERNAL_STORAGE to save video");
  };
  // Must be set before the call below. With the permission already held, `save` runs inside that
  // call and clears the flag; set afterwards, it would stay true and RecordManager::start_soon
  // would wait forever.
  awaits_permission_to_save_ = true;
  with_permission(AndroidPermission::WRITE_EXTERNAL_STORAGE, save, give_up);
}

// For a learner "Ann" the target is the folder "Ann_2026_3_14_9_5_3" with the file
// "Ann_screen.mp4". The stamp is taken before the wait for the device, so it tells when saving
// began.
Routine ScreenRecorder::_SaveVideoToGallery() {
  co_await next_frame();
  const std::string name = learner_in(user).playerName;
  const fs::path target = in_gallery(name + "_" + date_and_time_stamp()) / (name + "_screen.mp4");
  const double deadline = app_clock().real_time() + kPatienceSeconds;
  while (!fs::exists(finished_video())) {
    if (app_clock().real_time() >= deadline)
      throw Error("{} did not come within {} s", finished_video().string(), kPatienceSeconds);
    co_await next_frame();
  }
  fs::create_directories(target.parent_path());
  // Without options copy_file throws if the target exists. The stamp in the folder name, down to
  // the second, keeps the targets apart.
  fs::copy_file(finished_video(), target);
  ShowToast("Video is saved to Gallery");
  co_await next_frame();
  RefreshGallery(target);
}

void ScreenRecorder::RefreshGallery(const fs::path& file) {
  current_activity().call("refreshGallery", {file.string()});
}

void ScreenRecorder::OpenGallery() { current_activity().call("openGallery"); }

void ScreenRecorder::ShareAndroid(const std::string& body, const std::string& subject, const std::string& url,
                                  const std::string& filePath, const std::string& mimeType, bool chooser,
                                  const std::string& chooserText) {
  // These two stand for the Java classes, from which constants and static methods are read;
  // `intent` below is the object that gets sent.
  const JavaObject intents("android.content.Intent"), uris("android.net.Uri");
  const JavaObject intent = JavaObject::construct(intents.class_name(), {});
  const auto put = [&](const char* extra, JavaValue value) {
    intent.call("putExtra", {intents.field(extra), std::move(value)});
  };
  intent.call("setAction", {intents.field("ACTION_SEND")});
  intent.call("setType", {mimeType});
  put("EXTRA_SUBJECT", subject);
  put("EXTRA_TEXT", body);
  if (!url.empty()) put("EXTRA_STREAM", uris.call("parse", {url}));
  // Uses the same key as the url, and putExtra replaces an earlier value, so the file wins when
  // both are given.
  if (!filePath.empty()) put("EXTRA_STREAM", uris.call("parse", {"file://" + filePath}));
  current_activity().call(
      "startActivity", {chooser ? intents.call("createChooser", {intent, chooserText}) : JavaValue(intent)});
}

void RecordManager::describe(Type<RecordManager>& type) {
  type.operation("StartRecord", &RecordManager::StartRecord)
      .operation("StopRecord", &RecordManager::StopRecord);
}

void RecordManager::on_create() { scenes().keep_across_loads(object()); }

void RecordManager::StartRecord() {
  if (!recording_ && !starting_) starting_ = start_routine(start_soon());
}

// Also cancels a start that is still waiting. The exchange lets a save follow only a recording
// that had begun, and only once, however often this is called.
void RecordManager::StopRecord() {
  starting_.stop();
  recorder().StopRecording();
  if (std::exchange(recording_, false)) about_to_save_ = start_routine(save_soon());
}

Routine RecordManager::start_soon() {
  // All videos have one name, so the previous one has to reach the gallery first.
  while (about_to_save_ || recorder().is_saving()) co_await next_frame();
  recorder().PrepareRecorder();
  co_await game_seconds(0.1);
  recorder().StartRecording();
  // Set last, so that a stop during the waits above finds it false and schedules no save.
  recording_ = true;
}

// SaveVideoToGallery raises its own flag before this routine ends, which leaves no gap in which
// start_soon could take the old video for saved.
Routine RecordManager::save_soon() {
  co_await game_seconds(1);
  recorder().SaveVideoToGallery();
}

}  // namespace rilobix::Recorder
