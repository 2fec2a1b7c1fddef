/*
 * Connects the activity's recorder calls to the one ScreenVideo of the DesktopState. Calls that
 * set the format, the callback and the file name only store values, so they have to come before
 * prepareRecorder, which checks the format and the name.
 */
#include "desktop/media/screen_video.h"

#include "desktop/desktop_state.h"
#include "desktop/media/ffmpeg_movie.h"
#include "engine/audio/microphone.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/device/android.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"

namespace rilobix {
namespace {

ScreenVideo& video() {
  // The recorder lives in the state, so that what one call stores is there for the next.
  std::optional<ScreenVideo>& video = desktop_state().screen_video;
  if (!video) video.emplace();
  return *video;
}

}  // namespace

void define_screen_video(Device& device) {
  const auto define = [&](const char* member, auto action) {
    device.define_action(android::kActivityClass, member, action);
  };
  define("setupVideo", [](const JavaCall& call) {
    // The call gives the bit rate before the frame rate, but designated initialisers must follow
    // the order of the fields, hence 3 before 2.
    video().format = {.width = call.argument<int>(0),
                      .height = call.argument<int>(1),
                      .frames_per_second = call.argument<int>(3),
                      .bit_rate = call.argument<int>(2)};
  });
  define("setCallback", [](const JavaCall& call) {
    video().receiver = call.string(0);
    video().callback = call.string(1);
  });
  define("setFileName", [](const JavaCall& call) { video().file_name = call.string(0); });
  define("prepareRecorder", [](const JavaCall&) { video().prepare(); });
  define("startRecording", [](const JavaCall&) { video().start(); });
  define("stopRecording", [](const JavaCall&) { video().stop(); });
  // After stopRecording this finds no open microphone and sends no second message; without it, it
  // ends the recording itself.
  define("cleanUpRecorder", [](const JavaCall&) { video().stop(); });
  // The desktop's gallery is a plain folder.
  define("refreshGallery", [](const JavaCall& call) { log::info("New in the gallery: {}", call.string(0)); });
  define("openGallery", [&device](const JavaCall&) { device.show_toast(folders().gallery()); });
}

}  // namespace rilobix
