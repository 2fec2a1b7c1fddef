/*
 * Gives the live learner a photo from a picture on the device, in two ways. The gallery route
 * hands the picked file and its texture to adopt, which shows the picture, stores the path and
 * saves the learner. The browser route passes the first chosen file to copy_in, which writes a
 * copy and points the learner at that, in memory. Both ask may_become_photo before they change the
 * image, the learner or the disk.
 */
#include "profiles/older/photo_imports.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/device/device.h"
#include "engine/device/media.h"
#include "engine/render/bitmap.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "profiles/photo/photo_files.h"
#include "profiles/photo/picture_picking.h"

namespace rilobix {

namespace fs = std::filesystem;

void NativePictureImport::describe(Type<NativePictureImport>& type) {
  using Self = NativePictureImport;
  type.field("imageComponent", &Self::imageComponent)
      .field("defaultPic", &Self::defaultPic)
      .operation("OnClickPickImage", &Self::OnClickPickImage)
      .operation("PickImage", &Self::PickImage)
      .operation("AssignImageToComponent", &Self::AssignImageToComponent);
}

void NativePictureImport::PickImage(int maxSize) {
  // The bound call leaves two arguments open, the file and its texture, so adopt runs only when
  // pick_picture supplies both.
  pick_picture(*this, maxSize, std::bind_front(&NativePictureImport::adopt, this));
}

void NativePictureImport::AssignImageToComponent(std::shared_ptr<Texture> picture) {
  // A null picture brings back the default, which is copied and not moved, so it is there for the
  // next time too.
  imageComponent->sprite = picture ? std::move(picture) : defaultPic;
}

void NativePictureImport::adopt(const fs::path& file, std::shared_ptr<Texture> picture) {
  Player& learner = *Player::self();
  // Asked first, so that a refusal leaves the image, the stored path and the save as they were.
  if (!may_become_photo(learner, file)) return;
  AssignImageToComponent(std::move(picture));
  learner.photo_de_Profil = file.string();
  SaveSystem::SavePlayerByName(learner);
}

void FileBrowserTest::describe(Type<FileBrowserTest>& type) {
  type.field("imgToLoad", &FileBrowserTest::imgToLoad).operation("BrowseFile", &FileBrowserTest::BrowseFile);
}

void FileBrowserTest::BrowseFile() {
  FileRequest request{
      .title = "Load Files and Folders",
      .button = "Load",
      .filters = {{"All Files"}, {"Images", {".jpg", ".png"}}, {"Text Files", {".txt", ".pdf"}}},
      .default_extension = ".jpg",
      .excluded_extensions = {".lnk", ".tmp", ".zip", ".rar", ".exe"},
      .quick_links = {{"Users", "C:\\Users"}}};
  // The answer comes through a callback, so it holds a Ref and tests it before use. An empty
  // choice is only logged, and of several files only the first is copied.
  device().media().browse_files(std::move(request), [self = Ref(*this)](const std::vector<fs::path>& chosen) {
    log::info("{}", chosen.empty() ? "False" : "True");
    for (const fs::path& file : chosen) log::info("{}", file.string());
    if (self && !chosen.empty()) self->copy_in(chosen.front());
  });
}

std::shared_ptr<Texture> FileBrowserTest::LoadSprite(const fs::path& file) {
  return load_photo(file, Bitmap::kMaxSide);
}

void FileBrowserTest::copy_in(const fs::path& file) {
  // The extension matters as much as the content: it keeps the copy off the save files.
  auto picture = has_extension(file, picture_files().extensions) ? LoadSprite(file) : nullptr;
  if (!picture) return log::warning("Couldn't load texture from {}", file.string());
  Player& learner = *Player::self();
  // Only the file name is kept: pictures/cat.png becomes cat.png directly in the data folder. The
  // check below is asked about this path, not the source, because this is the one written and
  // stored.
  const fs::path copy = folders().data() / file.filename();
  if (!may_become_photo(learner, copy)) return;
  log::info("chemin : {}", folders().data().string());
  log::info("chemin 2: {}", copy.string());
  // Copies the file's own bytes, not the decoded texture. Should reading or writing throw, the
  // image and the learner's path are still untouched.
  files::write(copy, files::read_at_most(file, kLargestPictureFile, "a picture").bytes);
  imgToLoad->sprite = std::move(picture);
  learner.photo_de_Profil = copy.string();
}

}  // namespace rilobix
