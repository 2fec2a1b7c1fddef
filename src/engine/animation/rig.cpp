#include "engine/animation/rig.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/render/world/camera.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

constexpr float kWeightPerSecond = 3;

}  // namespace

void RigLayer::describe(Type<RigLayer>& type) {
  type.field("name", &RigLayer::name)
      .field("weight", &RigLayer::weight)
      .field("bone", &RigLayer::bone)
      .field("target", &RigLayer::target)
      .field("forward", &RigLayer::forward)
      .field("limit", &RigLayer::limit);
}

void RigLayer::apply(float seconds) {
  const float wanted = std::clamp(weight, 0.0f, 1.0f), shown = shown_weight_.value_or(wanted);
  shown_weight_ = std::clamp(wanted, shown - kWeightPerSecond * seconds, shown + kWeightPerSecond * seconds);

  Ref<Object> goal = target;
  if (const Ref<Camera> camera = goal ? nullptr : Camera::main()) goal = camera->object();
  if (!bone || !bone->parent() || !goal) return;
  const Vec3 direction = glm::inverse(bone->parent()->rotation()) * (goal->position() - bone->position());
  if (direction == Vec3()) return;

  // A bone that nothing else posed since the last frame must not be turned twice.
  if (bone->local_rotation() != written_) animated_ = bone->local_rotation();
  const Quat turn(glm::normalize(forward), glm::normalize(direction));
  const float allowed = std::min(1.0f, glm::radians(limit) / std::max(glm::angle(turn), 1e-6f));
  bone->set_local_rotation(glm::slerp(Quat(), turn, allowed * *shown_weight_) * animated_);
  written_ = bone->local_rotation();
}

void Rig::describe(Type<Rig>& type) { type.field("layers", &Rig::layers); }

RigLayer* Rig::layer(std::string_view part) {
  const auto found =
      std::ranges::find_if(layers, [&](const RigLayer& each) { return text::contains(each.name, part); });
  return found == layers.end() ? nullptr : &*found;
}

void Rig::update() {
  for (RigLayer& each : layers) each.apply(app_clock().delta());
}

}  // namespace rilobix
