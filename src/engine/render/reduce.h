#pragma once

#include "engine/render/bitmap.h"

namespace rilobix {

// The picture in its own proportions, with no side longer than `longest_side`.
Bitmap reduced_to(Bitmap picture, int longest_side);

}  // namespace rilobix
