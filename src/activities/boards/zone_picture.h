#pragma once

#include "core/helpers/children.h"
#include "engine/base/text.h"
#include "engine/ui/graphics/raw_image.h"

namespace rilobix {

// The picture of a zone or a reel's cell: the first raw image below it whose name holds "image", if any.
inline Ref<RawImage> picture_of_zone(Object& zone) {
  const auto is_picture = [](Object& part) {
    return text::contains_ignoring_case(part.name(), "image") && part.get<RawImage>();
  };
  const auto found = Extensions::FindChildByCondition(zone, is_picture, true);
  return found ? found->get<RawImage>() : nullptr;
}

}  // namespace rilobix
