#pragma once

#include <vector>

#include "engine/base/math.h"

namespace rilobix {

// How a picture meets a frame of another shape: distorted, whole with room around it, or cropped.
enum class Fit { stretch, contain, cover };

enum class FillFrom { left, right, bottom, top, clockwise };

// The part `uv` of a picture, shown in `rect`.
struct PlacedPicture {
  Rect rect;
  Rect uv{{0, 0}, {1, 1}};
};

PlacedPicture fit_picture(Vec2 picture_size, const Rect& frame, Fit fit);

// The point and the part of `whole` that fractions from its bottom-left corner name.
Vec2 point_in(const Rect& whole, Vec2 fractions);
Rect part_of(const Rect& whole, const Rect& fractions);

// What shows of a unit square that is filled to `amount` from a side.
Rect straight_fill(FillFrom side, float amount);
// The same for a sweep from twelve o'clock, as triangles.
std::vector<Vec2> clockwise_fill(float amount);

}  // namespace rilobix
