#pragma once

#include <functional>
#include <memory>

#include "profiles/photo/camera_panel.h"
#include "profiles/photo/photo_files.h"

namespace rilobix {

namespace imageCroppingManager {

// Opens the cropper for a square with an oval guide, unless it is open. `onCancel` may be empty.
void cropImage(std::shared_ptr<Texture> picture, std::function<void(std::shared_ptr<Texture>)> onSuccess,
               std::function<void()> onCancel = {});

}  // namespace imageCroppingManager

// Gives the learner on the opening scene's second page a photo from the gallery.
class newNativePictureImport : public Component {
 public:
  void OnClickPickImage(bool isRegisteringNewUser) { PickImage(kLongestPhotoSide, isRegisteringNewUser); }
  void PickImage(int maxSize, bool isRegisteringNewUser);
  // Lets the learner crop the picture, then stores and shows the result.
  void crop_and_keep(std::shared_ptr<Texture> picture, bool registering,
                     std::function<void()> on_cancel = {});

  Ref<RawImage> secondPage_UserProfilePic;
  std::shared_ptr<Texture> DefaultUserProfilePic;

  static void describe(Type<newNativePictureImport>& type);
};

// The same from the camera.
class NewMultiPlatformCamera final : public CameraPanel {
 public:
  static bool& isRegisteringNewUser() { return is_registering_new_user(); }

  Ref<newNativePictureImport> mediaImporter;

  static void describe(Type<NewMultiPlatformCamera>& type);

 private:
  void open_gallery() override { mediaImporter->OnClickPickImage(isRegisteringNewUser()); }
  void use_photo(Bitmap photo) override;
};

}  // namespace rilobix
