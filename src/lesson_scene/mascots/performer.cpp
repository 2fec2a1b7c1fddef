/*
 * Drives one character's animator through its state names, bools and clip slots. speak() and
 * listen() read the current state to decide whether a cue is due and whether it takes the plain or
 * the loop slot; cue() then lets the caller fill that slot and sets the bools. put_clip() works on
 * the list of clip pairs that attach() fetched, so attach() has to come first. The rest and head
 * weight methods act directly on the animator and its rig.
 */
#include "lesson_scene/mascots/performer.h"

#include <algorithm>

#include "engine/animation/rig.h"

namespace rilobix {
namespace {

constexpr const char* kTalking = "talking";
constexpr const char* kListening = "listening";
constexpr const char* kTalkToListen = "TalkToListen";
constexpr const char* kBackToDefault = "backToDefaultState";

RigLayer* head_layer(const Ref<Animator>& animator) {
  const Ref<Rig> rig = animator ? animator->object().get<Rig>() : nullptr;
  return rig ? rig->layer("Head") : nullptr;
}

}  // namespace

void AnimationClipOverrides::set(std::string_view base_name,
                                 std::shared_ptr<const AnimationClip> replacement) {
  const auto pair =
      std::ranges::find_if(pairs, [&](const ClipOverride& each) { return each.base->name == base_name; });
  if (pair != pairs.end()) pair->replacement = std::move(replacement);
}

void Performer::attach(Object& character) {
  animator_ = character.get<Animator>();
  if (!animator_ || !animator_->controller()) return;
  animator_->overrides = std::make_shared<OverrideController>(*animator_->controller());
  overrides_.pairs = animator_->overrides->pairs();
}

bool Performer::is_in(std::string_view state_prefix) const {
  return animator_ && animator_->state() == std::string(state_prefix) + role_;
}

// The loop bool always follows the slot: one left over from an earlier turn would lead on to the other slot's
// old clip.
void Performer::cue(const std::string& activity, bool loop, const ClipChooser& choose) {
  const bool listening = activity == kListening;
  // Talking with loop set gives "MapNeutralloop", listening without it gives "MapNeutralLis". The
  // clip goes in before the bools change, so that the state they lead to finds it in place.
  choose(std::string(listening ? "MapNeutralLis" : "MapNeutral") + (loop ? "loop" : ""));
  if (is_neutral()) animator_->set_bool(activity + role_, true);
  animator_->set_bool("loop" + activity + role_, loop);
  animator_->set_bool(kTalkToListen, listening);
}

void Performer::speak(bool new_line, const ClipChooser& choose) {
  // A new line during loopT goes to the plain slot and one during Talking to the loop slot, so a
  // character who is already talking switches between the two. A matching state also proves that
  // animator_ is set, which cue() relies on.
  if (is_neutral() || is_in("Listening") || (new_line && is_in("loopT"))) {
    cue(kTalking, false, choose);
  } else if (is_in("loopL") || (new_line && is_in("Talking"))) {
    cue(kTalking, true, choose);
  }
}

void Performer::listen(bool new_line, const ClipChooser& choose) {
  if (is_neutral() || (new_line && (is_in("loopL") || is_in("Talking")))) {
    cue(kListening, false, choose);
  } else if (new_line && (is_in("Listening") || is_in("loopT"))) {
    cue(kListening, true, choose);
  }
}

void Performer::put_clip(const std::string& slot, std::shared_ptr<const AnimationClip> clip) {
  if (!clip || clip->name == slot || !animator_ || !animator_->overrides) return;
  overrides_.set(slot, std::move(clip));
  // The whole list is applied, so replacements put into other slots earlier are kept.
  animator_->overrides->apply(overrides_.pairs);
}

void Performer::clear_bools() {
  if (!is_neutral()) return;
  for (const std::string activity : {kTalking, kListening}) {
    animator_->set_bool(activity + role_, false);
    animator_->set_bool("loop" + activity + role_, false);
  }
  animator_->set_bool(kTalkToListen, false);
}

void Performer::send_to_rest() {
  if (animator_ && !is_neutral()) animator_->set_bool(kBackToDefault, true);
}

bool Performer::is_sent_to_rest() const { return animator_ && animator_->get_bool(kBackToDefault); }

void Performer::release_from_rest() {
  if (is_sent_to_rest()) animator_->set_bool(kBackToDefault, false);
}

float Performer::head_weight() const {
  const RigLayer* layer = head_layer(animator_);
  return layer ? layer->weight : 0;
}

void Performer::set_head_weight(float weight) {
  if (RigLayer* layer = head_layer(animator_)) layer->weight = weight;
}

}  // namespace rilobix
