/*
 * Converts between Euler angles and quaternions, reads colors from text, blends them and
 * intersects rectangles. from_euler() and to_euler() are a pair: the second reads the angles out
 * of the matrix that the first one's order of turns produces, so a change to either needs the
 * other to follow. No state is kept.
 */
#include "engine/base/math.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace rilobix {

Quat from_euler(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

Vec3 to_euler(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  // With the order y * x * z this element is -sin(x). Rounding can carry it just past 1, where
  // asin would give NaN, hence the clamp.
  const float sine_x = std::clamp(-m[2][1], -1.0f, 1.0f);
  Vec3 radians(std::asin(sine_x), 0, 0);
  // Near 90 degrees cos(x), a factor of the four elements read in this branch, nears 0 and leaves
  // atan2 little but rounding noise.
  if (std::abs(sine_x) < 0.99999f) {
    radians.y = std::atan2(m[2][0], m[2][2]);
    radians.z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same axis.
    radians.y = std::atan2(-m[0][2], m[0][0]);
  }
  // asin and atan2 give -180 to 180, so -90 becomes 270, while 90 becomes 450 and then 90 again.
  return glm::mod(glm::degrees(radians) + 360.0f, 360.0f);
}

std::optional<Color> Color::parse(std::string_view text) {
  constexpr std::pair<std::string_view, Color> kNamed[] = {{"white", kWhite},
                                                           {"black", kBlack},
                                                           {"clear", kClear},
                                                           {"gray", kGray},
                                                           {"grey", kGray},
                                                           {"red", kRed},
                                                           {"green", {0, 0.5f, 0, 1}},
                                                           {"blue", kBlue},
                                                           {"yellow", kYellow},
                                                           {"orange", {1, 0.65f, 0, 1}},
                                                           {"purple", {0.5f, 0, 0.5f, 1}}};
  for (const auto& [name, color] : kNamed) {
    if (name == text) return color;
  }
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  // One digit a channel up to four digits, else two: "#f80" gives 15/15, 8/15 and 0, and alpha
  // stays 1.
  const std::size_t digits = text.size() > 4 ? 2 : 1;
  float channels[] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * digits < text.size(); ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    channels[i] = static_cast<float>(value) / (digits == 2 ? 255.0f : 15.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color mix(Color from, Color to, float amount) {
  return {std::lerp(from.r, to.r, amount), std::lerp(from.g, to.g, amount), std::lerp(from.b, to.b, amount),
          std::lerp(from.a, to.a, amount)};
}

Rect Rect::intersection(const Rect& other) const {
  // Rectangles that lie apart give max below min, which empty() reports: x from 0 to 1 and from 2
  // to 3 gives min 2, max 1.
  return {glm::max(min, other.min), glm::min(max, other.max)};
}

}  // namespace rilobix
