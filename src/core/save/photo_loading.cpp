/*
 * Reads a picture, reduces it and wraps it in a texture; failures end as null.
 */
#include "core/save/photo_loading.h"

#include "engine/base/log.h"
#include "engine/render/reduce.h"
#include "engine/render/texture.h"

namespace rilobix {

std::shared_ptr<Texture> load_photo(const std::filesystem::path& file, int longest_side) {
  // With an error code, a failed lookup counts as no file instead of throwing outside the try
  // block.
  if (std::error_code ignored; !std::filesystem::is_regular_file(file, ignored)) return nullptr;
  try {
    return std::make_shared<Texture>(reduced_to(load_bitmap(file), longest_side));
  } catch (const std::exception& failure) {
    log::warning("{}", failure.what());
    return nullptr;
  }
}

}  // namespace rilobix
