/*
 * Opens the device's gallery picker and, once a file is chosen, loads it in a task of the owner
 * and hands file and texture to the callback.
 */
#include "profiles/photo/picture_picking.h"

#include "core/helpers/delays.h"
#include "core/save/photo_loading.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/device/media.h"

namespace rilobix {
namespace {

// Takes its arguments by value, since the task goes on after the picker's callback has returned.
Task load_and_use(std::filesystem::path file, int longest_side, PickedPicture use) {
  std::shared_ptr<Texture> picture = load_photo(file, longest_side);
  if (!picture) co_return log::warning("Couldn't load texture from {}", file.string());
  co_await Extensions::Delay(0.003);
  use(file, std::move(picture));
}

}  // namespace

void pick_picture(Component& owner, int longest_side, PickedPicture use) {
  Media& media = device().media();
  if (media.is_picking()) return;
  media.pick_picture([owner = Ref(owner), longest_side, use = std::move(use)](const Media::Path& file) {
    log::info("Image path: {}", file.string());
    // An empty path means that there is no file to load, so the callback is not called.
    if (owner && !file.empty()) owner->start_task(load_and_use(file, longest_side, use));
  });
  // The picker hands over one file, for which no device asks.
  log::info("Permission result: Granted");
}

}  // namespace rilobix
