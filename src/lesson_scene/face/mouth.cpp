/*
 * Turns the loudness of the mixer's output into blend shape weights for mouths, on a logarithmic
 * scale with a small random opening for silence.
 */
#include "lesson_scene/face/mouth.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/base/random.h"
#include "engine/render/world/mesh_renderer.h"

namespace rilobix {
namespace {

// Added to the logarithm of the loudness.
constexpr float kOpenOffset = 16.8f;
// 16.8 more than the other offset, which makes the lower lip's weight 4 * 16.8 = 67.2 higher at
// the same loudness.
constexpr float kLowerLipOffset = 33.6f;

float opening(float loudness, float offset) {
  // A loudness of 0.001 has the logarithm -6.9, so with the offset 16.8 the weight is about 4 *
  // 9.9 = 39.6. Zero has no finite logarithm and gets a random weight instead, drawn anew on each
  // call.
  return loudness > 0 ? 4 * (std::log(loudness) + offset) : chance::real(6.25f, 7.5f);
}

}  // namespace

float heard_loudness() {
  const Mixer::Spectrum spectrum = mixer().spectrum();
  return std::accumulate(spectrum.begin(), spectrum.end(), 0.0f) / spectrum.size();
}

void shape_mouth(SkinnedMeshRenderer& face, float loudness) {
  face.set_blend_shape_weight("openMouth", opening(loudness, kOpenOffset));
  for (const std::string lip : {"blendShape10.mouth_c_bmlip", "blendShape7.mouth_c_bmlip"}) {
    // Not every face has these lip shapes; the "dn" one stands for its "out" partner too.
    if (face.blend_shape_index(lip + "dn") == SkinnedMeshRenderer::kNoShape) continue;
    face.set_blend_shape_weight(lip + "dn", opening(loudness, kLowerLipOffset));
    face.set_blend_shape_weight(lip + "out", opening(loudness, kOpenOffset));
  }
}

void shape_mouths_of_pair(SkinnedMeshRenderer& speaker, SkinnedMeshRenderer& other, float loudness) {
  const float open = opening(loudness, kOpenOffset);
  speaker.set_blend_shape_weight("openMouth", open);
  // An opening of 40 gives a pucker between 10 and 30. The other's smile lies between 6.25 and
  // 18.75, whatever the loudness.
  speaker.set_blend_shape_weight("kissMouth", chance::real(0.25f, 0.75f) * open);
  other.set_blend_shape_weight("smileMouth", chance::real(0.25f, 0.75f) * 25);
}

}  // namespace rilobix
