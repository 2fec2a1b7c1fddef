#pragma once

#include <string>

#include "engine/base/math.h"

namespace rilobix {

class Label;
class RawImage;

namespace Extensions {

// Shrinks the image's own rectangle to the shape of its texture, less the fraction `padding`, and gives the
// new size delta. Each call starts from the result of the last; RawImage::fit has no such memory.
Vec2 SizeToParent(RawImage& image, float padding = 0);

std::string GetCleanText(const Label& label);

}  // namespace Extensions

}  // namespace rilobix
