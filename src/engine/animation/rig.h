#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// Turns a bone towards a target on top of its animation, so that it still nods and tilts.
class RigLayer {
 public:
  static void describe(Type<RigLayer>& type);

  std::string name;
  // From 0 to 1. The bone follows a change over a moment.
  float weight = 1;
  Ref<Object> bone;
  // The main camera when missing.
  Ref<Object> target;
  // Where the bone looks when at ease, in its parent's space.
  Vec3 forward{0, 0, 1};
  // The furthest turn, in degrees.
  float limit = 60;

  void apply(float seconds);

 private:
  std::optional<float> shown_weight_;
  Quat animated_;
  std::optional<Quat> written_;
};

// The look-at layers of a character, applied in order after its animator.
class Rig final : public Component {
 public:
  static void describe(Type<Rig>& type);

  std::vector<RigLayer> layers;

  // The first layer whose name contains `part`, or null.
  RigLayer* layer(std::string_view part);

  void update();
};

}  // namespace rilobix
