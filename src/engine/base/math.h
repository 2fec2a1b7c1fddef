#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

#include <optional>
#include <string_view>

namespace rilobix {

// Space is right-handed with y up. Default values are zero, or the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Degrees, applied about z, then x, then y.
Quat from_euler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 to_euler(Quat rotation);

// sRGB with straight alpha, each channel from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a plain name such as "red".
  static std::optional<Color> parse(std::string_view text);

  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 1, 0, 1};

Color mix(Color from, Color to, float amount);

// An axis-aligned rectangle.
struct Rect {
  Vec2 min;
  Vec2 max;

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  Rect intersection(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

}  // namespace rilobix
