/*
 * Takes a picture from the gallery or the camera through a square crop and stores the result as a
 * profile photo. Both sources meet in crop_and_keep, which writes the temporary file during a
 * sign-up and otherwise updates the selected profile.
 */
#include "profiles/photo/profile_photo.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/raw_image.h"
#include "profiles/photo/picture_picking.h"

namespace rilobix {
namespace {

// The path has to change in up to three places: the listed profile, its save file and the live
// learner, the last only when loaded from or saved as this profile. Ownership is checked before
// the write, so a refusal leaves file and records untouched.
void store_for_selected_profile(const Bitmap& photo) {
  const auto selected = StoredProfiles::selectedUserData();
  if (!selected) return;
  const std::string file = SaveSystem::photo_file(selected->playerName);
  if (!may_become_photo(selected->playerName, file)) return;
  files::write(file, encode_png(photo));
  selected->photo_de_Profil = file;
  // An upload may have changed the profile since it was listed.
  if (const auto current = SaveSystem::LoadDataByName(selected->playerName)) {
    current->photo_de_Profil = file;
    SaveSystem::SaveUserData(*current);
  }
  // Or the learner's next save would bring the old path back.
  if (const Ref<Player> player = Player::self(); player && player->stored_as == selected->playerName)
    player->photo_de_Profil = file;
}

}  // namespace

void imageCroppingManager::cropImage(std::shared_ptr<Texture> picture,
                                     std::function<void(std::shared_ptr<Texture>)> onSuccess,
                                     std::function<void()> onCancel) {
  // Equal lower and upper aspect bounds force a square.
  constexpr CropSettings kSettings{.oval_guide = true, .auto_zoom = true, .min_aspect = 1, .max_aspect = 1};
  Media& media = device().media();
  // While another crop is open the request is dropped, and neither callback runs.
  if (media.is_cropping()) return;
  media.crop(std::move(picture), kSettings, [=](std::shared_ptr<Texture> cropped) {
    // A null texture means cancelled. onCancel may be empty, but onSuccess is called unchecked and
    // must be set.
    if (cropped) return onSuccess(std::move(cropped));
    log::info("<color=blue>the cropping process is cancelled </color>");
    if (onCancel) onCancel();
  });
}

void newNativePictureImport::describe(Type<newNativePictureImport>& type) {
  using Self = newNativePictureImport;
  type.field("secondPage_UserProfilePic", &Self::secondPage_UserProfilePic)
      .field("DefaultUserProfilePic", &Self::DefaultUserProfilePic)
      .operation("OnClickPickImage", &Self::OnClickPickImage);
}

void newNativePictureImport::PickImage(int maxSize, bool isRegisteringNewUser) {
  // Puts the default picture back only in a sign-up that has no temporary photo yet; one kept
  // earlier stays on show.
  const auto on_cancel = [self = Ref(*this), isRegisteringNewUser] {
    if (self && isRegisteringNewUser && !std::filesystem::exists(SaveSystem::ImageFileDestination()))
      self->secondPage_UserProfilePic->texture = self->DefaultUserProfilePic;
  };
  // The plain this is enough here, because pick_picture runs the callback only while its owner
  // lives.
  pick_picture(*this, maxSize, [=, this](const std::filesystem::path&, std::shared_ptr<Texture> picture) {
    crop_and_keep(std::move(picture), isRegisteringNewUser, on_cancel);
  });
}

void newNativePictureImport::crop_and_keep(std::shared_ptr<Texture> picture, bool registering,
                                           std::function<void()> on_cancel) {
  // Cropping ends later, so the component is checked again, and nothing is stored once it is gone.
  // The registering flag is the one from the start of the crop, whereas the selected profile is
  // looked up when the photo is stored.
  const auto keep = [self = Ref(*this), registering](std::shared_ptr<Texture> photo) {
    if (!self) return;
    if (registering) {
      files::write(SaveSystem::ImageFileDestination(), encode_png(photo->bitmap()));
    } else {
      store_for_selected_profile(photo->bitmap());
    }
    self->secondPage_UserProfilePic->texture = std::move(photo);
  };
  imageCroppingManager::cropImage(std::move(picture), keep, std::move(on_cancel));
}

void NewMultiPlatformCamera::describe(Type<NewMultiPlatformCamera>& type) {
  type.base<CameraPanel>().field("mediaImporter", &NewMultiPlatformCamera::mediaImporter);
}

void NewMultiPlatformCamera::use_photo(Bitmap photo) {
  mediaImporter->crop_and_keep(std::make_shared<Texture>(std::move(photo)), isRegisteringNewUser());
}

}  // namespace rilobix
