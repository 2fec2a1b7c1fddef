#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/assets.h"

namespace rilobix {

// One thing that a clip moves.
struct Channel {
  enum class Property { position, rotation, scale, shape, field };

  // The first object of this name below the animator; empty for the animator's own. After "../" the
  // search starts at the animator's parent.
  std::string object;
  Property property = Property::position;
  // The blend shape, or the field as "Component.field".
  std::string name;

  bool places_root() const { return object.empty() && property <= Property::rotation; }
  auto operator<=>(const Channel&) const = default;
};

// A channel's values over time. Rotations are held as (x, y, z, w).
struct Curve {
  enum class Between { linear, smooth, step };

  Channel channel;
  Between between = Between::linear;
  std::vector<float> times;  // ascending, at least one
  std::vector<Vec4> values;

  Vec4 at(float time) const;
};

// The first animation of a glTF file, or a YAML file of keys (docs/animation.md).
class AnimationClip : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".glb", ".gltf", ".yaml"};
  static std::shared_ptr<AnimationClip> load(const AssetFile& file);

  // Lasts until its last key, or `length` seconds when that is longer.
  explicit AnimationClip(std::vector<Curve> curves, float length = 0);

  const std::vector<Curve>& curves() const { return curves_; }
  float length() const { return length_; }

 private:
  std::vector<Curve> curves_;
  float length_;
};

// A moment of a clip, and its share in a mix.
struct ClipSample {
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;
  float weight = 1;
};

inline Vec4 as_value(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quat as_rotation(Vec4 value);
// Rotations go the short way round.
Vec4 blend(Channel::Property property, Vec4 from, Vec4 to, float amount);

}  // namespace rilobix
