/*
 * Turns a model file or a YAML file of keys into curves, and reads a curve's value at any time.
 * Both sources end in the same form, one channel with ascending times and a Vec4 for each key, so
 * that code which plays clips need not know where they came from. Rotations travel as plain Vec4s
 * through reading and blending, and become unit quaternions again in as_rotation.
 */
#include "engine/animation/animation_clip.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/render/world/model.h"
#include "engine/scene/values.h"

namespace rilobix {
namespace {

using Property = Channel::Property;

std::vector<Curve> curves_of(const Model& model) {
  // In the order of Model::Curve::Property.
  constexpr Property kProperties[] = {Property::position, Property::rotation, Property::scale,
                                      Property::shape};
  std::vector<Curve> curves;
  for (const Model::Curve& curve : model.curves) {
    curves.push_back({{model.parts[curve.part].name, kProperties[int(curve.property)], curve.blend_shape},
                      curve.stepped ? Curve::Between::step : Curve::Between::linear,
                      curve.times,
                      curve.values});
  }
  // A model without curves is refused, while a YAML file without channels gives an empty clip that
  // lasts for its `length`.
  if (curves.empty()) throw Error("the model has no animation");
  return curves;
}

// The keys are tried in turn: "shape" wins over "field", and "property" is required only when
// neither is there. A missing "object" gives the empty name, which is the animator's own object.
Channel read_channel(const Node& node) {
  const Node* object = node.find("object");
  Channel channel{object ? object->as_text() : ""};
  if (const Node* shape = node.find("shape")) return {channel.object, Property::shape, shape->as_text()};
  if (const Node* field = node.find("field")) return {channel.object, Property::field, field->as_text()};
  channel.property = read_value<Property>(node.at("property"));
  return channel;
}

Curve read_curve(const Node& node) {
  node.allow_only({"object", "property", "shape", "field", "between", "keys"});
  Curve curve{read_channel(node)};
  if (const Node* between = node.find("between")) curve.between = read_value<Curve::Between>(*between);
  for (const Node& key : node.at("keys").entries()) {
    const std::optional<float> time = text::parse_float(key.key());
    // Equal times are refused too, since Curve::at divides by the gap between neighbouring keys.
    if (!time || (!curve.times.empty() && *time <= curve.times.back()))
      key.fail("keys are seconds, in rising order");
    curve.times.push_back(*time);
    switch (curve.channel.property) {
      case Property::rotation:
        curve.values.push_back(as_value(read_value<Quat>(key)));
        break;
      case Property::position:
      case Property::scale:
        curve.values.emplace_back(read_value<Vec3>(key), 0);
        break;
      default:
        curve.values.push_back(read_value<Vec4>(key));
    }
  }
  if (curve.times.empty()) node.fail("a channel needs a key");
  return curve;
}

}  // namespace

Quat as_rotation(Vec4 value) { return glm::normalize(Quat(value.w, value.x, value.y, value.z)); }

// q and -q are the same rotation, so turning the sign where the dot product is negative takes the
// shorter arc. The mix of two unit quaternions may be shorter than one, which as_rotation makes
// good.
Vec4 blend(Property property, Vec4 from, Vec4 to, float amount) {
  if (property == Property::rotation && glm::dot(from, to) < 0) to = -to;
  return glm::mix(from, to, amount);
}

Vec4 Curve::at(float time) const {
  // The first key later than `time`. With keys at 0, 1 and 2, time 1 gives next = 2 and amount 0,
  // which is exactly the value of key 1. Before the first key and after the last, the nearest
  // value holds.
  const std::size_t next = std::ranges::upper_bound(times, time) - times.begin();
  if (next == 0) return values.front();
  if (next == times.size() || between == Between::step) return values[next - 1];
  const float amount = (time - times[next - 1]) / (times[next] - times[next - 1]);
  return blend(channel.property, values[next - 1], values[next],
               between == Between::smooth ? glm::smoothstep(0.0f, 1.0f, amount) : amount);
}

AnimationClip::AnimationClip(std::vector<Curve> curves, float length)
    : curves_(std::move(curves)), length_(length) {
  // Reads the last key of each curve, so no curve may come without keys.
  for (const Curve& curve : curves_) length_ = std::max(length_, curve.times.back());
}

std::shared_ptr<AnimationClip> AnimationClip::load(const AssetFile& file) {
  if (file.path.extension() != ".yaml") return std::make_shared<AnimationClip>(curves_of(*Model::load(file)));

  const Node root = file.yaml();
  root.allow_only({"length", "channels"});
  std::vector<Curve> curves;
  if (const Node* channels = root.find("channels")) {
    for (const Node& channel : channels->items()) curves.push_back(read_curve(channel));
  }
  const Node* length = root.find("length");
  return std::make_shared<AnimationClip>(std::move(curves), length ? length->as_float() : 0);
}

}  // namespace rilobix
