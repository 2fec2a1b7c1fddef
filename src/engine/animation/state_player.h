#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace rilobix {

// Runs one layer of a controller, which must outlive it.
class StatePlayer {
 public:
  explicit StatePlayer(const AnimatorController::Layer& layer) : layer_(&layer) {}

  // A state is current from the moment its cross-fade begins.
  const AnimatorController::State& state() const { return layer_->states[state_]; }

  void enter(std::size_t state, float fade);
  // Takes at most one transition. `raised` holds the bools that are true; `overrides` may be null.
  void advance(float seconds, const std::set<std::string>& raised, const OverrideController* overrides);
  std::vector<ClipSample> samples() const;

 private:
  struct Playing {
    std::shared_ptr<const AnimationClip> clip;
    bool loop = true;
    float fade = 0;
    float time = 0;

    // How much it hides of those that started before it.
    float presence() const;
    bool ends_within(float seconds) const { return !clip || time >= clip->length() - seconds; }
  };

  bool is_due(const AnimatorController::Transition& transition, const std::set<std::string>& raised) const;

  const AnimatorController::Layer* layer_;
  std::size_t state_ = 0;
  std::optional<float> pending_fade_ = 0;         // set until the entered state's clip has started
  std::shared_ptr<const AnimationClip> started_;  // the state's clip, or its replacement
  std::vector<Playing> playing_;                  // oldest first
};

}  // namespace rilobix
