/*
 * Helpers for choosing picture files by extension and for listing the device's cameras.
 */
#include "engine/device/media.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/device/device.h"

namespace rilobix {

FileFilter picture_files() { return {"Images", {".png", ".jpg", ".jpeg"}}; }

bool has_extension(const std::filesystem::path& file, const std::vector<std::string>& extensions) {
  // Only the file's side is lowered: "Photo.JPG" gives ".jpg", which must stand in the list in
  // that form. An empty list matches nothing here.
  return std::ranges::count(extensions, text::lower(file.extension().string())) > 0;
}

std::vector<std::string> camera_names() {
  std::vector<CameraInfo> cameras = device().media().cameras();
  // Stable, so that within the front and the back cameras the device's order remains.
  std::ranges::stable_partition(cameras, &CameraInfo::front_facing);
  std::vector<std::string> names;
  for (CameraInfo& camera : cameras) names.push_back(std::move(camera.name));
  return names;
}

}  // namespace rilobix
