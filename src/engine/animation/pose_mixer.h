#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/avatar_mask.h"
#include "engine/scene/object.h"

namespace rilobix {

// Mixes layers of clips and writes the result to an object and its descendants. A channel is written only
// while a clip moves it; it fades in from the value that it had, and gets that value back afterwards.
class PoseMixer {
 public:
  struct Placement {
    Vec3 position;
    Quat rotation;
  };

  // How a layer treats the position and rotation of the root itself.
  struct RootMotion {
    enum class Mode { like_any_channel, stays_afterwards, ignored };

    Mode mode = Mode::like_any_channel;
    Placement origin;  // what the clips' values are relative to
  };

  explicit PoseMixer(Object& root) : root_(root) {}

  // Weights that add up to less than 1 let the layers added before show through.
  void add_layer(std::span<const ClipSample> samples, const AvatarMask* mask, const RootMotion& root_motion);
  // Writes the layers added since the last call.
  void apply();

  struct Access {
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
  };

 private:
  struct Slot {
    Channel channel;
    Access access;  // empty when the channel leads nowhere
    Vec4 rest;
    Vec4 value;
    Vec4 layer_value;
    float layer_weight = 0;
    bool moving = false;
    bool was_moving = false;
    bool stays = false;
  };

  // The slot of each of the clip's curves.
  const std::vector<std::size_t>& slots_of(const std::shared_ptr<const AnimationClip>& clip);

  Ref<Object> root_;
  std::vector<Slot> slots_;
  std::map<std::shared_ptr<const AnimationClip>, std::vector<std::size_t>> clip_slots_;
};

}  // namespace rilobix
