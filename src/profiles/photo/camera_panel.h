#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/media.h"
#include "engine/scene/component.h"

namespace rilobix {

class Button;
class RawImage;

// Turned counter-clockwise about its middle, in its own rectangle: what leaves it is lost, and what stays
// uncovered is transparent.
Bitmap RotateTexture(const Bitmap& picture, float degrees);

// A camera's pictures as one texture, for as long as it lives.
class LiveCamera {
 public:
  LiveCamera(const std::string& name, Vec2 size);

  // Takes the newest picture, if any.
  void refresh();
  // Null until the first picture has come.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const CameraFeed& feed() const { return *feed_; }

 private:
  std::unique_ptr<CameraFeed> feed_;
  std::shared_ptr<Texture> texture_;
};

// A panel with a camera's preview and four controls. Its object is inactive until Init, and the camera runs
// only while it is active.
class CameraPanel : public Component {
 public:
  virtual void Init();
  void InitIfAllowed();
  void PermissionRefusedCallback(const std::string& permission);
  void SwitchCameraInput();
  void OnClickedTakePhoto();
  void CloseCamera() { object().set_active(false); }

  Ref<RawImage> imageRenderer;
  Ref<Button> switchCamButton;
  Ref<Button> takePhotoButton;
  Ref<Button> closeCameraButton;
  Ref<Button> openGalleryButton;

  static void describe(Type<CameraPanel>& type);

 private:
  virtual void open_gallery() = 0;
  virtual void use_photo(Bitmap photo) = 0;

  void on_create() override;
  void on_disable() override { stop_camera(); }
  void bind_controls();
  Routine run_camera();
  void place_preview();
  void stop_camera();

  std::vector<std::string> cameraDevicesNames;
  std::size_t currentCamIndex = 0;
  Quat baseRotation;
  std::optional<LiveCamera> camera_;
  Running previewing_;
};

}  // namespace rilobix
