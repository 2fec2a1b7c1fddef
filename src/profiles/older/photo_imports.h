#pragma once

#include <filesystem>
#include <memory>

#include "core/save/photo_loading.h"
#include "engine/scene/component.h"

namespace rilobix {

class Image;
class Player;

// Makes a picture of the gallery the live learner's photo, where it lies, and saves, unless it is another
// learner's.
class NativePictureImport : public Component {
 public:
  void OnClickPickImage() { PickImage(kLongestPhotoSide); }
  void PickImage(int maxSize);
  void AssignImageToComponent(std::shared_ptr<Texture> picture);
  // Shows the picture, stores its path and saves.
  void adopt(const std::filesystem::path& file, std::shared_ptr<Texture> picture);

  Ref<Image> imageComponent;
  std::shared_ptr<Texture> defaultPic;

  static void describe(Type<NativePictureImport>& type);
};

// Copies a browsed picture into the data folder as the live learner's photo, without saving.
class FileBrowserTest : public Component {
 public:
  void BrowseFile();
  // Null when there is no such picture.
  static std::shared_ptr<Texture> LoadSprite(const std::filesystem::path& file);

  Ref<Image> imgToLoad;

  static void describe(Type<FileBrowserTest>& type);

 private:
  void copy_in(const std::filesystem::path& file);
};

}  // namespace rilobix
