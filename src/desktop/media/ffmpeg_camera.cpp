/*
 * Finds cameras and reads their pictures from an ffmpeg process. The feed starts ffmpeg with a
 * command that suits the kind of source, and a reader thread parses its output and leaves each
 * picture in a single slot under a mutex. take_new_picture empties that slot, so a slow caller
 * gets the newest picture and misses those between, without holding the reader up.
 */
#include "desktop/media/ffmpeg_camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "desktop/program.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// A webcam also has device files that give only metadata.
bool captures_video(const std::string& device_file) {
  const int handle = open(device_file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return false;
  v4l2_capability abilities{};
  const bool answered = ioctl(handle, VIDIOC_QUERYCAP, &abilities) == 0;
  close(handle);
  // device_caps tells what this one device file can do, whereas the field capabilities covers the
  // whole device and would let the metadata files through.
  return answered && (abilities.device_caps & V4L2_CAP_VIDEO_CAPTURE);
}

// The kinds are tried from the most specific to the least, and what is neither a file nor a URL is
// taken for a lavfi source. Files and lavfi sources get -re, as they would otherwise be read
// faster than they play.
std::vector<std::string> input_options(const std::string& source) {
  std::error_code ignored;
  if (fs::is_character_file(source, ignored)) return {"-f", "v4l2", "-i", source};
  if (fs::is_regular_file(source, ignored)) return {"-re", "-stream_loop", "-1", "-i", "file:" + source};
  if (text::contains(source, "://")) return {"-i", source};
  return {"-re", "-f", "lavfi", "-i", source};
}

std::vector<std::string> camera_command(const std::string& source, Vec2 size) {
  // The box is never larger than the picture, so small ones keep their size. For a size of 1280 by
  // 1280, a picture of 1920 by 1080 gets a box of 1280 by 1080 and comes out as 1280 by 720.
  const std::string filter =
      fmt::format("scale='min(iw,{:.0f})':'min(ih,{:.0f})':force_original_aspect_ratio=decrease,format=rgb24",
                  size.x, size.y);
  std::vector<std::string> command = input_options(source);
  command.insert(command.begin(), {"ffmpeg", "-nostdin"});
  command.insert(command.end(), {"-vf", filter, "-threads", "1", "-c:v", "pam", "-pix_fmt", "rgba", "-f",
                                 "image2pipe", "-"});
  return command;
}

// Each picture of a PAM stream is a few lines of text that give its size, and then its pixels.
std::optional<Bitmap> read_picture(const PipedProgram& ffmpeg) {
  std::string header;
  // One byte at a time, so that reading stops right after the header and the pixels are still in
  // the pipe.
  while (!header.ends_with("ENDHDR\n")) {
    std::byte next;
    if (!ffmpeg.read({&next, 1})) return std::nullopt;
    header += static_cast<char>(next);
  }
  int width = 0, height = 0;
  // A space in the pattern matches line breaks too, and five characters at most are read for each
  // side, which bounds the bitmap made below.
  if (std::sscanf(header.c_str(), "P7 WIDTH %5d HEIGHT %5d", &width, &height) != 2) return std::nullopt;
  Bitmap picture(width, height);
  if (!ffmpeg.read(std::as_writable_bytes(picture.pixels()))) return std::nullopt;
  return picture;
}

class FfmpegCamera final : public CameraFeed {
 public:
  FfmpegCamera(const std::string& source, Vec2 size)
      : source_(source), ffmpeg_(camera_command(source, size)) {}

  std::optional<Bitmap> take_new_picture() override {
    const std::lock_guard lock(mutex_);
    return std::exchange(latest_, std::nullopt);
  }

 private:
  void read_pictures(const std::stop_token& stop) {
    // The reader may be waiting in a read when the camera is destroyed, and would not see the stop
    // request there; the callback interrupts ffmpeg to wake it.
    const std::stop_callback wake(stop, [this] { ffmpeg_.interrupt(); });
    try {
      while (auto picture = read_picture(ffmpeg_)) {
        const std::lock_guard lock(mutex_);
        latest_ = std::move(picture);
      }
      // The loop ends after an interruption too, and only an end that nobody asked for is a
      // failure.
      if (!stop.stop_requested()) throw Error("it gives no pictures");
    } catch (const std::exception& failure) {
      log::error("the camera {} failed: {}", source_, failure.what());
    }
  }

  const std::string source_;
  PipedProgram ffmpeg_;
  std::mutex mutex_;
  std::optional<Bitmap> latest_;
  // Declared last, so that the thread starts when the members it uses exist, and is joined before
  // they are destroyed.
  std::jthread reader_{[this](const std::stop_token& stop) { read_pictures(stop); }};
};

}  // namespace

std::vector<CameraInfo> find_cameras() {
  constexpr int kDeviceNumbers = 64;
  if (std::string source = setting("RILOBIX_CAMERA"); !source.empty()) return {{std::move(source), true}};
  std::vector<CameraInfo> cameras;
  for (int number = 0; number < kDeviceNumbers; ++number) {
    // The numbers can have gaps, so a missing file does not end the search.
    std::string device_file = fmt::format("/dev/video{}", number);
    if (captures_video(device_file)) cameras.push_back({std::move(device_file), true});
  }
  return cameras;
}

std::unique_ptr<CameraFeed> open_ffmpeg_camera(const std::string& source, Vec2 size) {
  return std::make_unique<FfmpegCamera>(source, size);
}

}  // namespace rilobix
