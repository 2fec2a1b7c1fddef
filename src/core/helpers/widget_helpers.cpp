/*
 * Fits a raw image's rectangle to its texture's shape, and strips the tags from a label's text.
 */
#include "core/helpers/widget_helpers.h"

#include <cmath>

#include "core/helpers/text_cleaning.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace rilobix {

Vec2 Extensions::SizeToParent(RawImage& image, float padding) {
  RectTransform& rect = image.object().rect();
  Vec2 frame = rect.size() * (1 - padding);
  // At a quarter turn the frame's sides trade places before the fit, so 300 by 200 becomes 200 by
  // 300.
  if (std::lround(to_euler(image.object().local_rotation()).z) % 180 == 90) frame = {frame.y, frame.x};
  rect.set_size(image.texture ? fit_picture(image.texture->size(), {{}, frame}, Fit::contain).rect.size()
                              : Vec2());
  return rect.size_delta();
}

std::string Extensions::GetCleanText(const Label& label) { return GetCleanText(label.text()); }

}  // namespace rilobix
