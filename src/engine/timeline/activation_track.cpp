/*
 * Switches the bound object on or off each frame, depending on whether the frame's time lies in a
 * clip, and switches it off when the track closes unless keep_active has taken hold.
 */
#include "engine/timeline/activation_track.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {
namespace {

class ActivationMixer : public TrackMixer {
 public:
  ActivationMixer(Director& director, ActivationTrack& track) : TrackMixer(director, track), track_(track) {}

  void on_frame(double time, std::span<const float>) override {
    object_ = bound_object();
    // Worked out anew each frame, so a jump back before the last clip lifts it. The empty check
    // must precede back().
    kept_ = track_.keep_active && !track_.empty() && time >= track_.clips.back().start;
    const auto plays = [time](const TimelineClip& clip) { return clip.covers(time); };
    if (object_) object_->set_active(kept_ || std::ranges::any_of(track_.clips, plays));
  }

  void on_close() override {
    // Before the first frame there is no object to switch off.
    if (object_ && !kept_) object_->set_active(false);
  }

 private:
  const ActivationTrack& track_;
  Ref<Object> object_;
  bool kept_ = false;
};

}  // namespace

void ActivationTrack::describe(Type<ActivationTrack>& type) {
  type.base<TrackOf>().field("keep_active", &ActivationTrack::keep_active);
}

std::unique_ptr<TrackMixer> ActivationTrack::create_mixer(Director& director) {
  return std::make_unique<ActivationMixer>(director, *this);
}

}  // namespace rilobix
