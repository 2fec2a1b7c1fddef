#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"

namespace rilobix {

// The clip pairs of an override controller, addressed by the name of the base clip.
struct AnimationClipOverrides {
  std::vector<ClipOverride> pairs;

  // Does nothing when no base clip has that name.
  void set(std::string_view base_name, std::shared_ptr<const AnimationClip> replacement);
};

// Makes one character talk, listen and come to rest, through the states, bools and clip slots that the
// characters' controllers share (docs/stage.md). Without an animator it does nothing.
class Performer {
 public:
  // Puts a clip into the slot that is about to play.
  using ClipChooser = std::function<void(const std::string& slot)>;

  // `role` is the name that the controller's states and bools carry: "Rilo" or "Bix".
  explicit Performer(std::string role) : role_(std::move(role)) {}

  // Takes the character's animator and gives it an override controller of its own.
  void attach(Object& character);
  const Ref<Animator>& animator() const { return animator_; }

  // Whether this is the first time since forget_lines() that the character says that voice clip.
  bool first_heard(const std::string& voice_clip) { return lines_.insert(voice_clip).second; }
  void forget_lines() { lines_.clear(); }

  // One who is already at it changes clip only for a new line.
  void speak(bool new_line, const ClipChooser& choose);
  void listen(bool new_line, const ClipChooser& choose);
  // Ignores a missing clip and the slot's own placeholder.
  void put_clip(const std::string& slot, std::shared_ptr<const AnimationClip> clip);

  bool is_neutral() const { return animator_ && animator_->state() == "Neutral"; }
  // Only acts in the neutral state.
  void clear_bools();
  // Sends the character to the neutral state, where it stays until release_from_rest().
  void send_to_rest();
  bool is_sent_to_rest() const;
  void release_from_rest();

  // Of the rig layer that looks at the camera; 0 without one.
  float head_weight() const;
  void set_head_weight(float weight);

 private:
  bool is_in(std::string_view state_prefix) const;
  void cue(const std::string& activity, bool loop, const ClipChooser& choose);

  std::string role_;
  Ref<Animator> animator_;
  AnimationClipOverrides overrides_;
  std::set<std::string> lines_;
};

}  // namespace rilobix
