#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace rilobix {

struct CameraInfo {
  std::string name;
  bool front_facing = false;
};

// A camera that runs for as long as this lives. One that fails logs why, and gives no more pictures.
class CameraFeed {
 public:
  virtual ~CameraFeed() = default;
  // The latest picture, which is opaque, unless it was given before.
  virtual std::optional<Bitmap> take_new_picture() = 0;

  int rotation_degrees = 0;  // clockwise, to stand the pictures upright
  bool vertically_mirrored = false;
};

struct CropSettings {
  bool oval_guide = false;  // only a guide: the result is a rectangle
  bool auto_zoom = false;
  float min_aspect = 1;  // width over height
  float max_aspect = 1;
  Color background = kClear;  // of the result, where the selection leaves the picture
};

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // lower case, with the dot; none stands for all
};

struct FileRequest {
  struct Link {
    std::string name;
    std::filesystem::path folder;
  };

  std::string title;
  std::string button;
  std::vector<FileFilter> filters;
  std::string default_extension;  // chooses the first filter
  std::vector<std::string> excluded_extensions;
  std::vector<Link> quick_links;
};

struct MovieFormat {
  static constexpr int kSoundRate = 44100;

  int width = 0;
  int height = 0;
  int frames_per_second = 30;
  int bit_rate = 0;  // 0 leaves it to the encoder
};

// Encodes an MP4 file in the background as the pictures come. Times are seconds from the start. Failures are
// logged. Destroying it waits for a movie that was finished, and discards one that was not.
class MovieWriter {
 public:
  virtual ~MovieWriter() = default;
  // False when that frame has its picture or the encoder is behind; the previous picture then stays longer.
  virtual bool wants_picture(double time) const = 0;
  virtual void add_picture(Bitmap picture, double time) = 0;
  // Mono, at kSoundRate.
  virtual void add_sound(std::vector<float> samples) = 0;
  // The file appears under this name once it is whole. Nothing may be added afterwards.
  virtual void finish(std::string file_name, double time) = 0;
};

// The device's cameras, movie encoder and dialogs. A dialog answers at a later frame, when whoever asked may
// be gone, or never if its scene ends first.
class Media {
 public:
  using Path = std::filesystem::path;

  virtual ~Media() = default;

  virtual std::vector<CameraInfo> cameras() = 0;
  // The size is a wish, in pixels.
  virtual std::unique_ptr<CameraFeed> open_camera(const std::string& name, Vec2 size) = 0;
  // The folder must exist.
  virtual std::unique_ptr<MovieWriter> open_movie(const Path& folder, const MovieFormat& format) = 0;

  // Whether the picker or the file browser is open.
  virtual bool is_picking() const = 0;
  // An empty path means cancelled.
  virtual void pick_picture(std::function<void(Path)> on_answer) = 0;
  // Several files, or a folder; none means cancelled.
  virtual void browse_files(FileRequest request, std::function<void(std::vector<Path>)> on_answer) = 0;

  virtual bool is_cropping() const = 0;
  // Null means cancelled.
  using CropAnswer = std::function<void(std::shared_ptr<Texture>)>;
  virtual void crop(std::shared_ptr<Texture> picture, const CropSettings& settings, CropAnswer on_answer) = 0;
};

// The pictures that the picker offers.
FileFilter picture_files();
// Whatever the case of the extension.
bool has_extension(const std::filesystem::path& file, const std::vector<std::string>& extensions);

// The names of the device's cameras, front-facing ones first.
std::vector<std::string> camera_names();

}  // namespace rilobix
