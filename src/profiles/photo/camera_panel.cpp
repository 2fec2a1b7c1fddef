/*
 * Runs the camera panel from the permission request through the live preview to a finished photo.
 * InitIfAllowed starts a routine that opens the camera and refreshes one texture each frame; the
 * first picture places the preview and enables the photo button. Closing the panel deactivates its
 * object, and on_disable then stops the routine and releases the camera. Subclasses decide what
 * becomes of the photo and how the gallery opens.
 */
#include "profiles/photo/camera_panel.h"

#include <cmath>

#include "core/helpers/delays.h"
#include "core/helpers/widget_helpers.h"
#include "engine/base/log.h"
#include "engine/device/android.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/raw_image.h"

namespace rilobix {

// Works backwards, from each target pixel to its source, so the turned area gets no holes. At 90
// degrees the sine is 1 and the cosine about 0: the target one step right of the middle (dx 1, dy
// 0) reads the pixel one step below it, which is a counter-clockwise turn.
Bitmap RotateTexture(const Bitmap& picture, float degrees) {
  if (degrees == 0) return picture;
  constexpr float kDegreesPerRadian = 57.29578f;
  const float sine = std::sin(degrees / kDegreesPerRadian), cosine = std::cos(degrees / kDegreesPerRadian);
  const int width = picture.width(), height = picture.height();
  const int middle_x = width / 2, middle_y = height / 2;
  Bitmap turned(width, height);
  // Here y counts from the bottom.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int dx = x - middle_x, dy = y - middle_y;
      const int from_x = static_cast<int>(sine * dy + cosine * dx + middle_x);
      const int from_y = static_cast<int>(cosine * dy - sine * dx + middle_y);
      if (from_x >= 0 && from_x < width && from_y >= 0 && from_y < height)
        turned.at(x, height - 1 - y) = picture.at(from_x, height - 1 - from_y);
    }
  }
  return turned;
}

LiveCamera::LiveCamera(const std::string& name, Vec2 size)
    : feed_(device().media().open_camera(name, size)) {}

// Later pictures go into the same texture object, so run_camera sees a different texture, and
// places the preview, only at the first picture after a start.
void LiveCamera::refresh() {
  std::optional<Bitmap> picture = feed_->take_new_picture();
  if (!picture) return;
  if (texture_) return texture_->set_bitmap(std::move(*picture));
  texture_ = std::make_shared<Texture>(std::move(*picture), Texture::Mipmaps::kNo);
}

void CameraPanel::describe(Type<CameraPanel>& type) {
  type.field("imageRenderer", &CameraPanel::imageRenderer)
      .field("switchCamButton", &CameraPanel::switchCamButton)
      .field("takePhotoButton", &CameraPanel::takePhotoButton)
      .field("closeCameraButton", &CameraPanel::closeCameraButton)
      .field("openGalleryButton", &CameraPanel::openGalleryButton)
      .operation("Init", &CameraPanel::Init)
      .operation("SwitchCameraInput", &CameraPanel::SwitchCameraInput)
      .operation("OnClickedTakePhoto", &CameraPanel::OnClickedTakePhoto)
      .operation("CloseCamera", &CameraPanel::CloseCamera);
}

// Kept so that place_preview turns the preview from this rotation each time, and not from its own
// previous result.
void CameraPanel::on_create() { baseRotation = imageRenderer->object().local_rotation(); }

void CameraPanel::Init() {
  log::info("initialized!");
  if (device().has_permission(android::kCameraPermission)) return InitIfAllowed();
  // The answer may come after the panel is gone, hence the check of the reference. Any answer
  // other than allowed closes the panel.
  device().request_permission(android::kCameraPermission, [self = Ref(*this)](PermissionAnswer answer) {
    if (!self) return;
    if (answer == PermissionAnswer::allowed) return self->InitIfAllowed();
    self->PermissionRefusedCallback(android::kCameraPermission);
  });
}

void CameraPanel::PermissionRefusedCallback(const std::string& permission) {
  log::info("permission refused!: {}", permission);
  CloseCamera();
}

void CameraPanel::InitIfAllowed() {
  log::info("camera allowed!");
  object().set_active(true);
  // Also reached from SwitchCameraInput with a camera running, which has to stop before the next
  // one starts.
  stop_camera();
  cameraDevicesNames = camera_names();
  // Even without a camera, or the panel could not be closed.
  bind_controls();
  if (cameraDevicesNames.empty()) {
    log::info("device doesn't have any cameras");
    return open_gallery();
  }
  // Wraps the index that SwitchCameraInput has raised: with two cameras, 1 becomes 2 and then 0.
  // It also covers a list that has become shorter, and must follow the empty check, as a remainder
  // by zero is undefined.
  currentCamIndex %= cameraDevicesNames.size();
  previewing_ = start_routine(run_camera());
}

void CameraPanel::bind_controls() {
  switchCamButton->object().set_active(cameraDevicesNames.size() > 1);
  switchCamButton->clicked.set(*this, [this] { SwitchCameraInput(); });
  takePhotoButton->clicked.set(*this, [this] { OnClickedTakePhoto(); });
  closeCameraButton->clicked.set(*this, [this] { CloseCamera(); });
  openGalleryButton->clicked.set(*this, [this] {
    open_gallery();
    CloseCamera();
  });
}

Routine CameraPanel::run_camera() {
  co_await Extensions::Delay(0.001);
  camera_.emplace(cameraDevicesNames[currentCamIndex], renderer().screen_size());
  // Has no end of its own; stop_camera ends it through previewing_.
  while (true) {
    camera_->refresh();
    if (imageRenderer->texture != camera_->texture()) place_preview();
    co_await next_frame();
  }
}

void CameraPanel::place_preview() {
  const CameraFeed& feed = camera_->feed();
  const float side = feed.vertically_mirrored ? -1 : 1;
  Object& preview = imageRenderer->object();
  imageRenderer->texture = camera_->texture();
  preview.set_local_scale({side, side, 1});
  preview.set_local_rotation(baseRotation * from_euler({0, 0, -feed.rotation_degrees}));
  preview.rect().set_size(preview.parent()->rect().size());
  Extensions::SizeToParent(*imageRenderer);
  takePhotoButton->interactable = true;
}

void CameraPanel::stop_camera() {
  // The routine stops first, because its loop uses camera_ without checking it.
  previewing_.stop();
  camera_.reset();
  if (imageRenderer) imageRenderer->texture = nullptr;
  if (takePhotoButton) takePhotoButton->interactable = false;
}

void CameraPanel::SwitchCameraInput() {
  if (cameraDevicesNames.size() < 2) return log::info("no other cameras found!");
  ++currentCamIndex;
  InitIfAllowed();
}

void CameraPanel::OnClickedTakePhoto() {
  if (!camera_ || !camera_->texture()) return;
  // The turned copy has to be made before CloseCamera, which leads to stop_camera and destroys the
  // feed and its texture.
  Bitmap photo = RotateTexture(camera_->texture()->bitmap(), -camera_->feed().rotation_degrees);
  CloseCamera();
  use_photo(std::move(photo));
}

}  // namespace rilobix
