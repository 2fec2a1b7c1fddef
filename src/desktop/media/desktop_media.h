/*
 * Offers the desktop's cameras, movies and dialogs behind the Media interface. Feeds and writers
 * are handed over to the caller, while dialogs answer later through a callback.
 */
#pragma once

#include "engine/device/media.h"
#include "engine/scene/ref.h"

namespace rilobix {

class Cropper;
class FileDialog;

// Cameras and movies through the ffmpeg program, and dialogs made of the app's own widgets.
class DesktopMedia final : public Media {
 public:
  std::vector<CameraInfo> cameras() override;
  std::unique_ptr<CameraFeed> open_camera(const std::string& name, Vec2 size) override;
  std::unique_ptr<MovieWriter> open_movie(const Path& folder, const MovieFormat& format) override;

  bool is_picking() const override { return static_cast<bool>(file_dialog_); }
  void pick_picture(std::function<void(Path)> on_answer) override;
  void browse_files(FileRequest request, std::function<void(std::vector<Path>)> on_answer) override;

  bool is_cropping() const override { return static_cast<bool>(cropper_); }
  void crop(std::shared_ptr<Texture> picture, const CropSettings& settings, CropAnswer on_answer) override;

 private:
  // Nothing here resets these references: is_picking and is_cropping rely on a Ref testing false
  // once its dialog is destroyed.
  Ref<FileDialog> file_dialog_;
  Ref<Cropper> cropper_;
};

}  // namespace rilobix
