/*
 * Loads the state machines of an animator from YAML into plain data, and keeps the table by which
 * an animator swaps clips. Loading goes from bools to layers, and within a layer from state names
 * to transitions, because each step checks names against those read before it. Transitions hold
 * the index of their target state, so the order of a layer's states has to stay as loaded.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/scene/type.h"

namespace rilobix {
namespace {

using Layer = AnimatorController::Layer;

AnimatorController::Transition read_transition(const Node& node, const Layer& layer,
                                               const std::set<std::string>& bools) {
  node.allow_only({"to", "when", "at_end", "fade"});
  const std::optional<std::size_t> to = layer.find(node.at("to").as_text());
  if (!to) node.fail(fmt::format("this layer has no state \"{}\"", node.at("to").as_text()));
  AnimatorController::Transition transition{*to};
  if (const Node* when = node.find("when")) {
    for (const Node& condition : when->entries()) {
      // A misspelt bool fails at loading, at the condition's own node, and not as a transition
      // that waits for a bool nobody can set.
      if (!bools.contains(condition.key()))
        condition.fail(fmt::format("\"{}\" is not among the bools", condition.key()));
      // Holds the value that the bool must have, so a condition can ask for false as well as true.
      transition.when[condition.key()] = condition.as_bool();
    }
  }
  if (const Node* at_end = node.find("at_end")) transition.at_end = at_end->as_bool();
  if (const Node* fade = node.find("fade")) transition.fade = fade->as_float();
  return transition;
}

Layer read_layer(const Node& node, const std::set<std::string>& bools) {
  node.allow_only({"states", "mask"});
  Layer layer;
  if (const Node* mask = node.find("mask")) layer.mask = assets().require<AvatarMask>(*mask);
  const std::vector<Node>& states = node.at("states").entries();
  if (states.empty()) node.fail("a layer needs a state");
  // All the names go in before any transition is read, so that a transition may lead to a state
  // further down the file or to its own.
  for (const Node& state : states) layer.states.push_back({state.key()});

  // `state` walks along with `source`. Adding to layer.states inside this loop would invalidate
  // it.
  for (auto state = layer.states.begin(); const Node& source : states) {
    source.allow_only({"clip", "loop", "then", "transitions"});
    // A missing clip costs its own state only.
    if (const Node* clip = source.find("clip")) state->clip = assets().load<AnimationClip>(clip->as_text());
    if (const Node* then = source.find("then")) state->then = assets().load<AnimationClip>(then->as_text());
    if (const Node* loop = source.find("loop")) state->loop = loop->as_bool();
    if (const Node* transitions = source.find("transitions")) {
      for (const Node& transition : transitions->items())
        state->transitions.push_back(read_transition(transition, layer, bools));
    }
    ++state;
  }
  return layer;
}

}  // namespace

// Where two states share a name, the first is found.
std::optional<std::size_t> Layer::find(std::string_view state) const {
  const auto found = std::ranges::find(states, state, &State::name);
  return found == states.end() ? std::nullopt : std::optional<std::size_t>(found - states.begin());
}

std::shared_ptr<AnimatorController> AnimatorController::load(const AssetFile& file) {
  const Node root = file.yaml();
  root.allow_only({"bools", "layers"});
  auto controller = std::make_shared<AnimatorController>();
  if (const Node* bools = root.find("bools")) {
    // Has to come before the layers, whose conditions are checked against this set.
    for (const Node& name : bools->items()) controller->bools.insert(name.as_text());
  }
  for (const Node& layer : root.at("layers").items())
    controller->layers.push_back(read_layer(layer, controller->bools));
  return controller;
}

// A clip that several states share gets one pair, so replacing it changes all of them. States
// without a clip add nothing. The replacements start out null, so that at first the base clips
// play.
OverrideController::OverrideController(const AnimatorController& controller) {
  for (const Layer& layer : controller.layers) {
    for (const AnimatorController::State& state : layer.states) {
      if (state.clip && std::ranges::count(pairs_, state.clip, &ClipOverride::base) == 0)
        pairs_.push_back({state.clip});
    }
  }
}

// Pairs whose base is not in the table are ignored, and entries that `pairs` leaves out keep their
// replacement. A pair with a null replacement brings the base clip back.
void OverrideController::apply(const std::vector<ClipOverride>& pairs) {
  for (const ClipOverride& pair : pairs) {
    if (const auto own = std::ranges::find(pairs_, pair.base, &ClipOverride::base); own != pairs_.end())
      *own = pair;
  }
}

// The result refers either into pairs_ or to the argument itself, so a caller that passes a
// temporary must copy the pointer before the temporary ends.
const std::shared_ptr<const AnimationClip>& OverrideController::resolve(
    const std::shared_ptr<const AnimationClip>& base) const {
  const auto pair = std::ranges::find(pairs_, base, &ClipOverride::base);
  return pair != pairs_.end() && pair->replacement ? pair->replacement : base;
}

}  // namespace rilobix
