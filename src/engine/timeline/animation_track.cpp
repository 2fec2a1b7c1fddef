/*
 * Samples the clips that have weight at the current time and hands them to the bound animator in
 * one call. The mixer passes itself as the key to drive() and release(), so it has to release an
 * animator before it moves on to another one or closes.
 */
#include "engine/timeline/animation_track.h"

#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/scene/type.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {
namespace {

class AnimationMixer : public TrackMixer {
 public:
  AnimationMixer(Director& director, AnimationTrack& track) : TrackMixer(director, track), track_(track) {
    // One entry for each clip, missing ones included, because on_frame uses the same index for
    // clips, weights and animations.
    for (const AssetClip& clip : track.clips) animations_.push_back(assets().load<AnimationClip>(clip.clip));
  }

  void on_frame(double time, std::span<const float> weights) override {
    if (track_.empty()) return;
    if (const Ref<Animator> animator = bound<Animator>(); animator != animator_) {
      // The binding may change during a run; the former animator is released first, while
      // animator_ still refers to it.
      on_close();
      animator_ = animator;
    }
    if (!animator_) return;

    std::vector<ClipSample> samples;
    for (std::size_t index = 0; index < weights.size(); ++index) {
      const auto& animation = animations_[index];
      if (!animation || weights[index] == 0) continue;
      const auto elapsed = static_cast<float>(time - track_.clips[index].start);
      const float length = animation->length();
      // Loops: 5.5 seconds into an animation of 2 seconds gives 1.5. With a length of zero fmod
      // would return NaN.
      samples.push_back({animation, length > 0 ? std::fmod(elapsed, length) : 0, weights[index]});
    }
    animator_->drive(this, std::move(samples), track_.scene_offsets);
  }

  void on_close() override {
    if (animator_) animator_->release(this);
  }

 private:
  const AnimationTrack& track_;
  std::vector<std::shared_ptr<const AnimationClip>> animations_;  // Null where one is missing.
  Ref<Animator> animator_;
};

}  // namespace

void AnimationTrack::describe(Type<AnimationTrack>& type) {
  type.base<TrackOf>().field("scene_offsets", &AnimationTrack::scene_offsets);
}

std::unique_ptr<TrackMixer> AnimationTrack::create_mixer(Director& director) {
  return std::make_unique<AnimationMixer>(director, *this);
}

}  // namespace rilobix
