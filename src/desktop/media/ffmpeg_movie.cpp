/*
 * Writes a movie with a fixed frame rate from pictures and sound that come at irregular times.
 * FfmpegMovie, on the caller's side, turns times into frame numbers and queues each step on a
 * worker; the Encoder is used only by those steps and so needs no lock. It fills gaps by repeating
 * pictures, and finish joins them with the sound and gives the movie its name. finish has to be
 * the last call, because it also ends the Encoder.
 */
#include "desktop/media/ffmpeg_movie.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>

#include "desktop/program.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/worker.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// The part of a movie that lives on its thread. Pictures are encoded as they come while the sound goes to a
// file, and the two are joined at the end: feeding ffmpeg two live streams can block on either.
class Encoder {
 public:
  Encoder(const fs::path& folder, const MovieFormat& format) : format_(format) {
    // The process id and this counter together keep the scratch files of movies in one folder
    // apart.
    static std::atomic<int> movies;
    scratch_ = folder / fmt::format(".recording-{}-{}", getpid(), ++movies);
  }

  ~Encoder() {
    // ffmpeg goes before the files that it writes. A finished movie has been renamed by now, so
    // only leftovers are removed.
    ffmpeg_.reset();
    std::error_code ignored;
    for (const char* part : {kPictures, kSound, kJoined}) fs::remove(scratch(part), ignored);
  }

  // Frames that were missed show the picture before them. With pictures for frames 0 and 3, the
  // first call writes frame 0, and the second writes the old picture as frames 1 and 2 and then
  // the new one as frame 3. If the first picture comes late, it fills the frames before it as
  // well.
  void show_from(int frame, Bitmap picture) {
    if (!ffmpeg_) {
      ffmpeg_.emplace(encoding_command(picture));
    } else {
      repeat_until(frame);
      // Raw video carries no sizes: ffmpeg cuts the stream by the size given at its start, so
      // later pictures must be brought to the size of the first.
      if (picture.width() != shown_.width() || picture.height() != shown_.height())
        picture = picture.resized(shown_.width(), shown_.height());
    }
    shown_ = std::move(picture);
    repeat_until(frame + 1);
  }

  void append(std::span<const float> samples) {
    if (!sound_.is_open()) sound_.open(scratch(kSound), std::ios::binary);
    if (!sound_.write(reinterpret_cast<const char*>(samples.data()), std::ssize(std::as_bytes(samples))))
      throw Error("the sound cannot be written");
  }

  void finish(int frames, const std::string& file_name) {
    // Without a single picture there is no movie to name, even if sound has come.
    if (!ffmpeg_) return;
    repeat_until(frames);
    if (!ffmpeg_->finish()) throw Error("ffmpeg failed");
    const bool has_sound = sound_.is_open();
    if (has_sound) join_sound();
    // Both names are in the same folder, so the movie appears under its final name in one step and
    // only when it is complete.
    fs::rename(scratch(has_sound ? kJoined : kPictures), scratch_.parent_path() / file_name);
  }

 private:
  static constexpr const char* kPictures = "-pictures.mp4";
  static constexpr const char* kSound = "-sound.raw";
  static constexpr const char* kJoined = ".mp4";

  std::string scratch(const char* part) const { return scratch_.string() + part; }

  std::vector<std::string> encoding_command(const Bitmap& first) const {
    // 641 becomes 640, and 1 becomes 2 rather than 0.
    const auto even = [](int side) { return std::max(2, side / 2 * 2); };  // as H.264 needs it
    const std::string size = fmt::format("{}x{}", first.width(), first.height());
    const std::string scale = fmt::format("scale={}:{}", even(format_.width), even(format_.height));
    std::vector<std::string> command{"ffmpeg", "-y", "-f", "rawvideo", "-pix_fmt", "rgba", "-s", size};
    command.insert(command.end(), {"-r", std::to_string(format_.frames_per_second), "-i", "-", "-vf", scale});
    command.insert(command.end(), {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"});
    // Without a bit rate libx264 keeps to its default, a constant quality.
    if (format_.bit_rate > 0) command.insert(command.end(), {"-b:v", std::to_string(format_.bit_rate)});
    command.push_back("file:" + scratch(kPictures));
    return command;
  }

  void repeat_until(int frame) {
    // When that many frames are already written this does nothing, so frames_ only grows.
    for (; frames_ < frame; ++frames_) {
      if (!ffmpeg_->write(std::as_bytes(shown_.pixels()))) throw Error("ffmpeg failed");
    }
  }

  void join_sound() {
    // Closing writes out what is still buffered, before ffmpeg reads the file.
    sound_.close();
    // Raw samples have no header, so their format and rate must stand before their -i. The
    // pictures are copied as they are, not encoded again.
    run_program({"ffmpeg", "-y", "-i", "file:" + scratch(kPictures), "-f", "f32le", "-ar",
                 std::to_string(MovieFormat::kSoundRate), "-i", "file:" + scratch(kSound), "-c:v", "copy",
                 "file:" + scratch(kJoined)},
                {});
  }

  MovieFormat format_;
  fs::path scratch_;
  std::optional<PipedProgram> ffmpeg_;
  std::ofstream sound_;
  Bitmap shown_;
  int frames_ = 0;
};

class FfmpegMovie final : public MovieWriter {
 public:
  FfmpegMovie(const fs::path& folder, const MovieFormat& format)
      : folder_(folder), rate_(format.frames_per_second), encoder_(std::in_place, folder, format) {}

  ~FfmpegMovie() override {
    // A worker that is destroyed drops what is left to do, so a movie let go right after finish
    // would be lost without this wait.
    if (finishing_.valid()) finishing_.wait();
  }

  bool wants_picture(double time) const override {
    constexpr int kMostWaiting = 4;
    // One picture for each frame is enough: at 30 frames per second, the times 0.10 and 0.11 both
    // round to frame 3, and the second is refused. The limit on waiting pictures bounds the memory
    // they take when encoding is slower than filming.
    return frame_at(time) > last_frame_ && waiting_ < kMostWaiting;
  }

  void add_picture(Bitmap picture, double time) override {
    last_frame_ = frame_at(time);
    ++waiting_;
    encode([this, frame = last_frame_, picture = std::move(picture)]() mutable {
      encoder_->show_from(frame, std::move(picture));
      // Not reached when the step fails or is dropped, so after a failure the count climbs to its
      // limit and wants_picture stays false.
      --waiting_;
    });
  }

  void add_sound(std::vector<float> samples) override {
    if (!samples.empty()) encode([this, samples = std::move(samples)] { encoder_->append(samples); });
  }

  void finish(std::string file_name, double time) override {
    // The length is fixed now, on the caller's thread, however long the queued pictures still
    // take.
    finishing_ = encode([this, file_name = std::move(file_name), frames = frame_at(time)] {
      encoder_->finish(frames, file_name);
      encoder_.reset();
    });
  }

 private:
  int frame_at(double time) const { return static_cast<int>(std::lround(time * rate_)); }

  // After a failure the remaining steps are dropped, and soon no more pictures are wanted.
  template <class Step>
  std::future<void> encode(Step step) {
    return worker_.submit([this, step = std::move(step)]() mutable {
      try {
        if (encoder_) step();
      } catch (const std::exception& failure) {
        log::error("cannot write a movie in {}: {}", folder_.string(), failure.what());
        encoder_.reset();
      }
    });
  }

  const fs::path folder_;
  const int rate_;
  int last_frame_ = -1;
  std::atomic<int> waiting_ = 0;
  std::optional<Encoder> encoder_;  // the worker's alone
  std::future<void> finishing_;
  // Declared last and so destroyed first, while the members that its steps use still exist.
  Worker worker_;
};

}  // namespace

std::unique_ptr<MovieWriter> open_ffmpeg_movie(const fs::path& folder, const MovieFormat& format) {
  return std::make_unique<FfmpegMovie>(folder, format);
}

}  // namespace rilobix
