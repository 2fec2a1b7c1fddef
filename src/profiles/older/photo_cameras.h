#pragma once

#include <filesystem>
#include <optional>

#include "profiles/older/photo_imports.h"
#include "profiles/photo/camera_panel.h"

namespace rilobix {

class InputField;

// The older camera panel: it wants a name first, crops nothing, and saves the live learner with the photo.
class MultiPlatformCamera final : public CameraPanel {
 public:
  void Init() override;

  Ref<InputField> username;
  Ref<NativePictureImport> mediaImporter;

  static void describe(Type<MultiPlatformCamera>& type);

 private:
  void open_gallery() override { mediaImporter->OnClickPickImage(); }
  void use_photo(Bitmap photo) override;
  Task blink_name_field();

  Running blinking_;
};

// The oldest camera panel, whose every step is a button. It turns no picture and saves no profile.
class WebCam : public Component {
 public:
  void StartStopCam_Clicked();
  void SwapCam_Clicked();
  void Play();
  void FreezeCam();
  void StopWebCam();
  Routine TakePhoto2();
  Routine TakePhotoTemp();
  void SauverPhoto();
  void activer_desactiver_popup_photo() { popup->set_active(!popup->active()); }
  static void SetRight(RectTransform& rect, float right);
  static void SetTop(RectTransform& rect, float top);

  int currentCamIndex = 0;
  Ref<RawImage> display;
  Ref<Object> popup;
  Ref<Object> photoProfil;
  Ref<Player> user;

  static void describe(Type<WebCam>& type);

 private:
  void on_frame() override;
  void on_disable() override { StopWebCam(); }
  void open_camera();
  Routine write_picture(std::filesystem::path file);

  std::optional<LiveCamera> tex;
  bool playing_ = false;
};

}  // namespace rilobix
