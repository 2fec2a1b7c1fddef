#include "engine/animation/state_player.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rilobix {

float StatePlayer::Playing::presence() const { return time >= fade ? 1 : glm::smoothstep(0.0f, fade, time); }

void StatePlayer::enter(std::size_t state, float fade) {
  state_ = state;
  pending_fade_ = fade;
}

bool StatePlayer::is_due(const AnimatorController::Transition& transition,
                         const std::set<std::string>& raised) const {
  if (transition.at_end && (pending_fade_ || !playing_.back().ends_within(transition.fade))) return false;
  return std::ranges::all_of(
      transition.when, [&](const auto& wanted) { return raised.contains(wanted.first) == wanted.second; });
}

void StatePlayer::advance(float seconds, const std::set<std::string>& raised,
                          const OverrideController* overrides) {
  constexpr float kDefaultFade = AnimatorController::kDefaultFade;
  for (Playing& playing : playing_) playing.time += seconds;

  const auto& transitions = state().transitions;
  const auto due =
      std::ranges::find_if(transitions, [&](const auto& transition) { return is_due(transition, raised); });
  if (due != transitions.end()) enter(due->to, due->fade);

  const auto& clip = overrides ? overrides->resolve(state().clip) : state().clip;
  if (pending_fade_ || clip != started_) {
    // One that never showed, as while the game is paused, need not fade out.
    if (playing_.size() > 1 && playing_.back().presence() == 0) playing_.pop_back();
    const bool ends = std::ranges::any_of(state().transitions, &AnimatorController::Transition::at_end);
    const float fade = std::exchange(pending_fade_, std::nullopt).value_or(kDefaultFade);
    playing_.push_back({clip, state().loop && !ends && !state().then, fade});
    started_ = clip;
  } else if (state().then && playing_.back().clip != state().then &&
             playing_.back().ends_within(kDefaultFade)) {
    playing_.push_back({state().then, true, kDefaultFade});
  }

  const auto covering =
      std::find_if(playing_.rbegin(), playing_.rend(), [](const Playing& p) { return p.presence() == 1; });
  if (covering != playing_.rend()) playing_.erase(playing_.begin(), covering.base() - 1);
}

std::vector<ClipSample> StatePlayer::samples() const {
  std::vector<ClipSample> samples;
  float uncovered = 1;
  for (auto playing = playing_.rbegin(); playing != playing_.rend(); ++playing) {
    const bool wraps = playing->loop && playing->clip && playing->clip->length() > 0;
    samples.push_back({playing->clip,
                       wraps ? std::fmod(playing->time, playing->clip->length()) : playing->time,
                       uncovered * playing->presence()});
    uncovered *= 1 - playing->presence();
  }
  return samples;
}

}  // namespace rilobix
