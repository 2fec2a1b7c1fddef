/*
 * Scales a picture down to fit a limit and returns one that already fits unchanged.
 */
#include "engine/render/reduce.h"

#include <algorithm>

namespace rilobix {

Bitmap reduced_to(Bitmap picture, int longest_side) {
  const int longest = std::max(picture.width(), picture.height());
  if (longest <= longest_side) return picture;
  // With a limit of 100, 400 by 3 becomes 100 by 1, not 0.
  const auto reduced = [&](int side) { return std::max(1, side * longest_side / longest); };
  return picture.resized(reduced(picture.width()), reduced(picture.height()));
}

}  // namespace rilobix
