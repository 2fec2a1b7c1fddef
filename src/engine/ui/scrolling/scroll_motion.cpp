/*
 * Works out scroll positions from the arguments alone and keeps no state, so a caller passes the
 * returned motion back in on the next frame.
 */
#include "engine/ui/scrolling/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace rilobix {
namespace {

constexpr float kSlowestSpeed = 1;
constexpr float kGlideRate = 14;  // per second
constexpr float kLandingDistance = 0.25f;
constexpr float kBrakePastEnd = 1e-12f;  // as `deceleration`

}  // namespace

float pulled_position(float wanted, ScrollRange range, ScrollEnds ends, float view_length) {
  if (ends == ScrollEnds::unrestricted) return wanted;
  const float inside = std::clamp(wanted, range.low, range.high);
  if (ends == ScrollEnds::clamped || view_length <= 0) return inside;
  const float half_excess = (wanted - inside) / 2;
  // In a view of 100, a pull of 200 past the end becomes 100 * 100 / (100 + 100) = 50.
  return inside + half_excess * view_length / (std::abs(half_excess) + view_length);
}

ScrollMotion coast(ScrollMotion motion, ScrollRange range, ScrollEnds ends, float deceleration,
                   float seconds) {
  // Tested before the move, so content that crosses an elastic end in this step springs back from
  // the next one.
  const bool past_end = motion.position < range.low || motion.position > range.high;
  const bool springs_back = past_end && ends == ScrollEnds::elastic;

  // The power makes the loss independent of the frame rate: at 0.25, half a second keeps half the
  // speed.
  motion.velocity *= std::pow(springs_back ? kBrakePastEnd : deceleration, seconds);
  if (std::abs(motion.velocity) < kSlowestSpeed) motion.velocity = 0;
  motion.position += motion.velocity * seconds;

  const float inside = std::clamp(motion.position, range.low, range.high);
  if (springs_back) motion.position = glide(motion.position, inside, seconds);
  if (ends == ScrollEnds::clamped && inside != motion.position) return {inside, 0};
  return motion;
}

float glide(float position, float target, float seconds) {
  const float left = (position - target) * std::exp(-kGlideRate * seconds);
  return std::abs(left) < kLandingDistance ? target : target + left;
}

}  // namespace rilobix
