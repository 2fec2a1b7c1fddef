/*
 * Blends the expressions of a track's clips into one set of values for the bound face. The mixer
 * reads the defaults and each clip's values once, when it is created, in the order of the
 * controller's targets. Each frame it mixes them by the clip weights and passes the result to
 * SetBlendShapeValues, and on closing it puts the defaults back.
 */
#include "lesson_scene/face/blend_shape_track.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {
namespace {

class BlendShapeControlMixerBehaviour : public TrackMixer {
 public:
  BlendShapeControlMixerBehaviour(Director& director, BlendShapeControlTrack& track)
      : TrackMixer(director, track), face_(bound<BlendShapeController>()) {
    if (!face_) return;
    for (const BlendShapeTarget& target : face_->blendShapeTargets)
      defaults_.push_back(target.BlendShapeDefaultValue);
    // Kept in the order of the track's clips, because on_frame pairs them with the weights by
    // position.
    for (BlendShapeControlClip& clip : track.clips)
      expressions_.push_back(clip.LoadBlendShapeTargets(face_->blendShapeTargets));
  }

  void on_frame(double, std::span<const float> weights) override {
    if (!face_) return;
    std::vector<float> mixed = defaults_;
    for (std::size_t clip = 0; clip < expressions_.size(); ++clip) {
      for (std::size_t shape = 0; shape < mixed.size(); ++shape) {
        // Each clip adds its weighted distance from the default. With a default of 0.2, a clip
        // value of 0.8 at weight 0.5 gives 0.2 + 0.5 * 0.6 = 0.5, and with all weights at 0 the
        // default remains.
        mixed[shape] += weights[clip] * (expressions_[clip][shape] - defaults_[shape]);
      }
    }
    face_->SetBlendShapeValues(mixed);
  }

  void on_close() override {
    if (face_) face_->SetBlendShapeValues(defaults_);
  }

 private:
  Ref<BlendShapeController> face_;
  std::vector<float> defaults_;
  std::vector<std::vector<float>> expressions_;
};

}  // namespace

void BlendShapeKeyInfo::describe(Type<BlendShapeKeyInfo>& type) {
  type.field("BlendShapeName", &BlendShapeKeyInfo::BlendShapeName)
      .field("BlendShapeValue", &BlendShapeKeyInfo::BlendShapeValue);
}

void BlendShapeControlClip::describe(Type<BlendShapeControlClip>& type) {
  type.base<TimelineClip>().field("blendShapeKeyInfos", &BlendShapeControlClip::blendShapeKeyInfos);
}

std::vector<float> BlendShapeControlClip::LoadBlendShapeTargets(std::span<const BlendShapeTarget> targets) {
  // This changes the clip: later calls find these stored values and no longer take over what the
  // face shows.
  if (blendShapeKeyInfos.empty()) {
    for (const BlendShapeTarget& target : targets)
      blendShapeKeyInfos.push_back({target.BlendShapeName, target.BlendShapeValue});
  }
  std::vector<float> values;
  for (const BlendShapeTarget& target : targets) {
    // Matched by name and not by index, so a clip still fits when the targets change their order.
    // Of two entries with one name, the first counts.
    const auto stored =
        std::ranges::find(blendShapeKeyInfos, target.BlendShapeName, &BlendShapeKeyInfo::BlendShapeName);
    values.push_back(stored != blendShapeKeyInfos.end() ? stored->BlendShapeValue
                                                        : target.BlendShapeDefaultValue);
  }
  return values;
}

void BlendShapeControlTrack::describe(Type<BlendShapeControlTrack>& type) { type.base<TrackOf>(); }

std::unique_ptr<TrackMixer> BlendShapeControlTrack::create_mixer(Director& director) {
  return std::make_unique<BlendShapeControlMixerBehaviour>(director, *this);
}

}  // namespace rilobix
