#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/avatar_mask.h"

namespace rilobix {

// The state machines of an animator (docs/animation.md).
struct AnimatorController : Asset {
  static constexpr float kDefaultFade = 0.3f;
  static std::shared_ptr<AnimatorController> load(const AssetFile& file);

  struct Transition {
    std::size_t to = 0;
    std::map<std::string, bool> when;
    bool at_end = false;
    float fade = kDefaultFade;
  };

  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null
    bool loop = true;
    // When set, `clip` plays once and this one loops after it.
    std::shared_ptr<const AnimationClip> then;
    std::vector<Transition> transitions;
  };

  // Starts in its first state, and plays over the layers before it.
  struct Layer {
    std::vector<State> states;
    std::shared_ptr<const AvatarMask> mask;

    std::optional<std::size_t> find(std::string_view state) const;
  };

  std::set<std::string> bools;
  std::vector<Layer> layers;
};

struct ClipOverride {
  std::shared_ptr<const AnimationClip> base;
  std::shared_ptr<const AnimationClip> replacement;  // null: the base clip plays
};

// Lets one animator play other clips in the states of its controller.
class OverrideController {
 public:
  explicit OverrideController(const AnimatorController& controller);

  // One for each clip of the controller.
  const std::vector<ClipOverride>& pairs() const { return pairs_; }
  void apply(const std::vector<ClipOverride>& pairs);
  const std::shared_ptr<const AnimationClip>& resolve(const std::shared_ptr<const AnimationClip>& base) const;

 private:
  std::vector<ClipOverride> pairs_;
};

}  // namespace rilobix
