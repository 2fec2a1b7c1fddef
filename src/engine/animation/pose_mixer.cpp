/*
 * Blends clip samples layer by layer into one pose and writes it to the scene. Each distinct
 * channel has one slot, which is bound to its target once and shared by all clips that move it. In
 * each frame add_layer is called from the lowest layer to the highest, then apply once. Between
 * the two, the slots carry the blended values, and from frame to frame they remember the rest
 * values to return to.
 */
#include "engine/animation/pose_mixer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

using Access = PoseMixer::Access;
using Property = Channel::Property;

// Fills all four components, so that a single number blends like any other value and is read back
// from x.
Vec4 to_value(float number) { return Vec4(number); }
Vec4 to_value(Color color) { return {color.r, color.g, color.b, color.a}; }

// Reads as zero and ignores writes once the target is gone.
template <class Target, class Get, class Set>
Access access_to(Ref<Target> target, Get get, Set set) {
  return {[=] { return target ? get(*target) : Vec4(); },
          [=](Vec4 value) {
            if (target) set(*target, value);
          }};
}

// Keeps a reference to `field`, which must therefore outlive the access.
template <class T>
Access field_access(Component& component, const Field& field, T (*from_value)(Vec4)) {
  return access_to(
      Ref(component),
      [&field](Component& owner) {
        // A dynamic_cast to void* gives the address of the whole object, whatever its class, and
        // not that of its Component part.
        void* instance = dynamic_cast<void*>(&owner);
        return to_value(field.address ? *static_cast<T*>(field.address(instance))
                                      : std::any_cast<T>(field.get(instance)));
      },
      [&field, from_value](Component& owner, Vec4 value) {
        field.assign(dynamic_cast<void*>(&owner), from_value(value));
      });
}

Access bind_field(Object& object, std::string_view name) {
  // "Light.color" splits at 5 into the component type "Light" and the field "color". Fields that
  // are neither float nor Color are not bound.
  const std::size_t dot = name.find('.');
  for (const auto& component : object.components()) {
    const Field* field = component->type().find_field(name.substr(dot + 1));
    if (!field || component->type().name != name.substr(0, dot)) continue;
    if (*field->kind->type == typeid(float))
      return field_access<float>(*component, *field, [](Vec4 v) { return v.x; });
    if (*field->kind->type == typeid(Color)) {
      return field_access<Color>(*component, *field, [](Vec4 v) { return Color{v.r, v.g, v.b, v.a}; });
    }
  }
  return {};
}

Access bind_shape(Object& object, std::string_view name) {
  const Ref<SkinnedMeshRenderer> mesh = object.get<SkinnedMeshRenderer>();
  const int shape = mesh ? mesh->blend_shape_index(name) : SkinnedMeshRenderer::kNoShape;
  if (shape == SkinnedMeshRenderer::kNoShape) return {};
  return access_to(
      mesh, [shape](auto& face) { return to_value(face.blend_shape_weight(shape)); },
      [shape](auto& face, Vec4 value) { face.set_blend_shape_weight(shape, value.x); });
}

Ref<Object> locate(Object& root, std::string_view name) {
  if (name.empty()) return root;
  // Each "../" is taken off by one step up, so "../../Door" searches below the parent's parent.
  // Where there is no parent, nothing is found.
  if (name.starts_with("../")) return root.parent() ? locate(*root.parent(), name.substr(3)) : nullptr;
  Ref<Object> found;
  // Inactive objects count, so a clip is bound to an object that is hidden at the time.
  root.visit(Inactive::include, [&](Object& each) {
    if (&each != &root && each.name() == name) found = each;
    return bool(found);
  });
  return found;
}

// An empty access means that the target was not found; the callers test its `get`.
Access bind_channel(Object& root, const Channel& channel) {
  const Ref<Object> object = locate(root, channel.object);
  if (!object) return {};
  switch (channel.property) {
    case Property::position:
      return access_to(
          object, [](Object& o) { return Vec4(o.local_position(), 0); },
          [](Object& o, Vec4 v) { o.set_local_position(v); });
    case Property::rotation:
      return access_to(
          object, [](Object& o) { return as_value(o.local_rotation()); },
          [](Object& o, Vec4 v) { o.set_local_rotation(as_rotation(v)); });
    case Property::scale:
      return access_to(
          object, [](Object& o) { return Vec4(o.local_scale(), 0); },
          [](Object& o, Vec4 v) { o.set_local_scale(v); });
    case Property::shape:
      return bind_shape(*object, channel.name);
    case Property::field:
      return bind_field(*object, channel.name);
  }
  return {};
}

Vec4 placed_at(const PoseMixer::Placement& origin, Property property, Vec4 value) {
  if (property == Property::rotation) return as_value(origin.rotation * as_rotation(value));
  // With the origin at (10, 0, 0) and turned 90 degrees about y, the clip's (0, 0, 1) turns into
  // (1, 0, 0) and lands at (11, 0, 0).
  return {origin.position + origin.rotation * Vec3(value), 0};
}

}  // namespace

// Gives one slot index for each curve, in the order of the curves. The work is done at a clip's
// first use, and later calls return the stored list.
const std::vector<std::size_t>& PoseMixer::slots_of(const std::shared_ptr<const AnimationClip>& clip) {
  const auto [entry, is_new] = clip_slots_.try_emplace(clip);
  if (!is_new) return entry->second;
  bool reported = false;
  for (const Curve& curve : clip->curves()) {
    const Channel& channel = curve.channel;
    // For a channel without a slot, this is slots_.size(), which is the very index that push_back
    // gives the new slot below.
    entry->second.push_back(std::ranges::find(slots_, channel, &Slot::channel) - slots_.begin());
    if (entry->second.back() < slots_.size()) continue;
    slots_.push_back({channel, bind_channel(*root_, channel)});
    // One warning for each clip is enough, however many of its channels are unbound. The slot
    // stays without access, and add_layer passes over it.
    if (!slots_.back().access.get && !std::exchange(reported, true)) {
      log::warning("{}: the clip \"{}\" finds no {} {}", root_->path(), clip->name, channel.object,
                   channel.name);
    }
  }
  return entry->second;
}

void PoseMixer::add_layer(std::span<const ClipSample> samples, const AvatarMask* mask,
                          const RootMotion& root_motion) {
  for (const ClipSample& sample : samples) {
    if (!sample.clip || sample.weight <= 0) continue;
    for (auto curve = sample.clip->curves().begin(); const std::size_t index : slots_of(sample.clip)) {
      Slot& slot = slots_[index];
      // The curve has to step on before any `continue`, or the curves after a skipped one would go
      // to the wrong slots.
      Vec4 value = (curve++)->at(sample.time);
      if (!slot.access.get || (mask && std::ranges::count(mask->excluded, slot.channel.object) > 0)) continue;
      if (slot.channel.places_root()) {
        if (root_motion.mode == RootMotion::Mode::ignored) continue;
        slot.stays = root_motion.mode == RootMotion::Mode::stays_afterwards;
        value = placed_at(root_motion.origin, slot.channel.property, value);
      }
      // A running weighted mean. With weights 0.2 and 0.6, the first value comes in at 0.2 / 0.2 =
      // 1, which replaces what an earlier layer left in layer_value, and the second at 0.6 / 0.8 =
      // 0.75.
      slot.layer_weight += sample.weight;
      slot.layer_value =
          blend(slot.channel.property, slot.layer_value, value, sample.weight / slot.layer_weight);
    }
  }

  for (Slot& slot : slots_) {
    // Only slots with an access gain weight, so those that get past this line can be read and
    // written.
    if (slot.layer_weight == 0) continue;
    if (!std::exchange(slot.moving, true)) {
      // Read only when the slot starts to move. Later the target holds the mixer's own last pose,
      // which would be mistaken for the rest value.
      if (!slot.was_moving) slot.rest = slot.access.get();
      slot.value = slot.rest;
    }
    // A total weight of 0.25 leaves three quarters of the layers below, or of the rest value.
    // Above 1 it is capped, so that the blend does not overshoot.
    slot.value =
        blend(slot.channel.property, slot.value, slot.layer_value, std::min(slot.layer_weight, 1.0f));
    slot.layer_weight = 0;
  }
}

void PoseMixer::apply() {
  for (Slot& slot : slots_) {
    if (slot.moving) {
      slot.access.set(slot.value);
    } else if (slot.was_moving && !slot.stays) {
      // A slot that no layer moved in this frame goes back to its rest value once, unless its root
      // motion is to stay. After that it is left to others to set.
      slot.access.set(slot.rest);
    }
    // Makes this frame's mark the last frame's and clears it for the next. A second apply without
    // new layers would therefore put the rest values back.
    slot.was_moving = std::exchange(slot.moving, false);
  }
}

}  // namespace rilobix
