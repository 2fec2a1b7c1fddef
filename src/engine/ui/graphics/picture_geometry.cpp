/*
 * Works in fractions of a unit square, then maps them onto real rectangles with point_in() and
 * part_of().
 */
#include "engine/ui/graphics/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rilobix {

namespace {

constexpr Vec2 kMiddle{0.5f};

Rect centred(Vec2 size) { return {kMiddle - size / 2.f, kMiddle + size / 2.f}; }

// Where a hand that has made `turns` from twelve o'clock leaves the unit square.
Vec2 on_edge(float turns) {
  const float angle = turns * 2 * std::numbers::pi_v<float>;
  const Vec2 hand(std::sin(angle), std::cos(angle));
  // Dividing by the larger component pushes the point out to the edge: an eighth of a turn gives
  // (1, 1).
  return kMiddle + hand / (2 * std::max(std::abs(hand.x), std::abs(hand.y)));
}

}  // namespace

Vec2 point_in(const Rect& whole, Vec2 fractions) { return whole.min + whole.size() * fractions; }

Rect part_of(const Rect& whole, const Rect& fractions) {
  return {point_in(whole, fractions.min), point_in(whole, fractions.max)};
}

PlacedPicture fit_picture(Vec2 picture_size, const Rect& frame, Fit fit) {
  if (fit == Fit::stretch || frame.empty() || picture_size.x <= 0 || picture_size.y <= 0) return {frame};
  const Vec2 zoom = frame.size() / picture_size;
  // A 200 by 100 picture in a 100 by 100 frame has zoom (0.5, 1). Contain uses the frame's full
  // width and the middle half of its height; cover fills the frame with the middle half of the
  // picture's width.
  if (fit == Fit::contain) return {part_of(frame, centred(std::min(zoom.x, zoom.y) / zoom))};
  return {frame, centred(zoom / std::max(zoom.x, zoom.y))};
}

Rect straight_fill(FillFrom side, float amount) {
  switch (side) {
    case FillFrom::right:
      return {{1 - amount, 0}, {1, 1}};
    case FillFrom::bottom:
      return {{0, 0}, {1, amount}};
    case FillFrom::top:
      return {{0, 1 - amount}, {1, 1}};
    default:
      return {{0, 0}, {amount, 1}};
  }
}

std::vector<Vec2> clockwise_fill(float amount) {
  constexpr float kEighth = 0.125f;
  std::vector<Vec2> corners;
  // The square's corners lie at odd eighths, so steps of an eighth keep a triangle from cutting
  // one off. An amount of 0.2 gives two triangles, the second ending at 0.2.
  for (float from = 0; from < std::min(amount, 1.f); from += kEighth) {
    corners.insert(corners.end(), {kMiddle, on_edge(from), on_edge(std::min(from + kEighth, amount))});
  }
  return corners;
}

}  // namespace rilobix
