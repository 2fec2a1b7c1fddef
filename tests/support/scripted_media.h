#pragma once

#include "engine/device/media.h"

namespace rilobix {

// Cameras that show one picture, dialogs that answer at the next frame, and movies that go nowhere.
class ScriptedMedia final : public Media {
 public:
  std::vector<CameraInfo> connected_cameras{{"back", false}, {"front", true}};
  Bitmap camera_picture{64, 48, {40, 120, 200, 255}};
  int camera_rotation = 0;
  Path chosen_file;          // what the picker and the browser answer; empty cancels
  bool accepts_crop = true;  // the square at the picture's top left

  // The name of the camera that was opened last, for as long as it runs.
  std::string running_camera() const;

  std::vector<CameraInfo> cameras() override { return connected_cameras; }
  std::unique_ptr<CameraFeed> open_camera(const std::string& name, Vec2 size) override;
  std::unique_ptr<MovieWriter> open_movie(const Path& folder, const MovieFormat& format) override;
  bool is_picking() const override { return false; }
  void pick_picture(std::function<void(Path)> on_answer) override;
  void browse_files(FileRequest request, std::function<void(std::vector<Path>)> on_answer) override;
  bool is_cropping() const override { return false; }
  void crop(std::shared_ptr<Texture> picture, const CropSettings& settings, CropAnswer on_answer) override;

 private:
  std::weak_ptr<const std::string> running_camera_;
};

}  // namespace rilobix
