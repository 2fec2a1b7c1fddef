/*
 * Tells the speaker from a clip's name and resets the gesture bools of the animators.
 */
#include "timeline_lessons/kit/mascot_reactions.h"

#include "engine/animation/animator.h"
#include "engine/base/text.h"

namespace rilobix {

std::string_view speaker_of(std::string_view clip_name) {
  // Tested first, so a name with both is Rilo's. The single letter needs a space on each side: "L1
  // R hello" matches, "R hello" does not.
  if (text::contains(clip_name, "Rilo") || text::contains(clip_name, " R ")) return "Rilo";
  return text::contains(clip_name, "Bix") || text::contains(clip_name, " B ") ? "Bix" : "";
}

void forget_gestures(const Ref<Object>& root) {
  if (!root) return;
  for (const auto& animator : root->all_in_children<Animator>()) {
    for (const char* gesture : {kThumbsUp, kShakeHead}) {
      if (animator->get_bool(gesture)) animator->set_bool(gesture, false);
    }
  }
}

}  // namespace rilobix
