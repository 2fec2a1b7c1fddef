/*
 * Replays a recorded face on blend shapes, head and eyes. StartPlaying() resets everything and
 * starts a routine that opens the recording one frame later; on_frame() then picks the line for
 * the elapsed time, parses it into frame_ and moves each part a share of the way towards it. Head
 * and eye rotations are relative to the head rotation saved in on_create(). CloseFile() ends a
 * replay, whether it is called from outside or reached at the end of the lines.
 */
#include "lesson_scene/performance/face_player.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

// Seconds for which a line is held after its own time.
constexpr float kHold = 0.1f;
// With the clamp in share(), a frame of 0.005 s or longer gives 200 * 0.005 = 1, so the eyes reach
// their target at once at 200 frames per second or fewer.
constexpr float kEyeSmoothFactor = 200;

// The share of the way that a smoothing rate covers in this frame.
float share(float rate) { return std::clamp(rate * app_clock().delta(), 0.0f, 1.0f); }

}  // namespace

void BlendShapeFacePlayer::describe(Type<BlendShapeFacePlayer>& type) {
  using Self = BlendShapeFacePlayer;
  type.field("filePath", &Self::filePath)
      .field("playAtStart", &Self::playAtStart)
      .field("skinnedMeshRenderer", &Self::skinnedMeshRenderer)
      .field("faceAnimUnits", &Self::faceAnimUnits)
      .field("faceExpressions", &Self::faceExpressions)
      .field("faceBlendShapes", &Self::faceBlendShapes)
      .field("blendSmoothFactor", &Self::blendSmoothFactor)
      .field("headTransform", &Self::headTransform)
      .field("mirroredHeadMovement", &Self::mirroredHeadMovement)
      .field("modelScaleFactor", &Self::modelScaleFactor)
      .field("moveSmoothFactor", &Self::moveSmoothFactor)
      .field("eyeLeft", &Self::eyeLeft)
      .field("eyeRight", &Self::eyeRight)
      .field("sm", &Self::sm)
      .operation("StartPlaying", &Self::StartPlaying)
      .operation("CloseFile", &Self::CloseFile);
}

void BlendShapeFacePlayer::on_create() {
  if (!skinnedMeshRenderer) skinnedMeshRenderer = object().get<SkinnedMeshRenderer>();
  // Taken before any replay moves the head, since move_head() and move_eyes() use it as the
  // neutral rotation.
  if (headTransform) headInitialRotation = headTransform->local_rotation();
}

void BlendShapeFacePlayer::on_start() {
  if (faceAnimUnits.size() != faceBlendShapes.size()) {
    log::error("The FaceAnimUnits- and FaceBlendShapes-lists must have the same size!");
  }
  if (playAtStart) StartPlaying(filePath);
}

void BlendShapeFacePlayer::StartPlaying(const std::string& recording) {
  // Also stops a load that is still waiting for its frame, so two quick calls do not both open a
  // recording.
  CloseFile();
  loading_ = start_routine(load(recording));
}

Routine BlendShapeFacePlayer::load(std::string recording) {
  co_await next_frame();
  faceFileReader = RecordingReader(recording);
  isPlaying = true;
  fStartTime = app_clock().game_time();
  // PlayFaceFrame() closes the file when it has no line, and step() is not due until kHold has
  // passed, so a first line must be there already.
  sFacePlayLine = faceFileReader.next_line();
}

void BlendShapeFacePlayer::CloseFile() {
  loading_.stop();
  isPlaying = false;
  sFacePlayLine.reset();
  fFacePlayTime = 0;
  faceFileReader = {};
}

void BlendShapeFacePlayer::on_frame() {
  if (skinnedMeshRenderer && isPlaying) PlayFaceFrame();
}

void BlendShapeFacePlayer::PlayFaceFrame() {
  const double elapsed = app_clock().game_time() - fStartTime;
  // A line timed 2.0 s is kept until 2.1 s. If the next one is timed 2.15 s, the frames between
  // return below without moving anything, and it takes effect from 2.15 s.
  if (elapsed >= fFacePlayTime + kHold) step();
  if (elapsed < fFacePlayTime) return;
  // Ends the replay when the recording has run out, and also when a line has no content.
  if (!sFacePlayLine || !SetFaceFrame(*sFacePlayLine, ",")) return CloseFile();
  move_shapes();
  if (!headTransform) return;
  move_head();
  move_eyes();
}

void BlendShapeFacePlayer::step() {
  // Lines without a readable time are skipped. At the end of the file the loop leaves
  // sFacePlayLine empty, which makes PlayFaceFrame() close the file.
  while ((sFacePlayLine = faceFileReader.next_line())) {
    if (const std::optional<TimedLine> line = read_timed_line(*sFacePlayLine)) {
      fFacePlayTime = line->time;
      sFacePlayLine = line->content;
      return;
    }
  }
}

bool BlendShapeFacePlayer::SetFaceFrame(std::string_view line, std::string_view delimiter) {
  if (!line.empty()) read_face_cells(text::split(line, delimiter), frame_);
  return !line.empty();
}

void BlendShapeFacePlayer::move_shapes() {
  // Resizing keeps the existing values, from which the smoothing continues; new entries start at
  // 0. faceAnimUnits contributes only its size here, and the loop stops at the shortest of the
  // three lists.
  blendShapeValues.resize(faceAnimUnits.size());
  for (std::size_t i = 0;
       i < std::min({faceExpressions.size(), faceBlendShapes.size(), blendShapeValues.size()}); ++i) {
    const auto score = frame_.expressions.find(faceExpressions[i]);
    // An expression that the frame lacks leaves its shape at the last weight.
    if (score == frame_.expressions.end()) continue;
    const std::string& shape = faceBlendShapes[i];
    if (skinnedMeshRenderer->blend_shape_index(shape) == SkinnedMeshRenderer::kNoShape) {
      log::error("{} Blend shape '{}' not found!", name(), shape);
    } else if (!text::contains(shape, "openMouth")) {  // Lip-sync owns the mouth.
      // With a smooth factor of 10 and a frame of 0.02 s the share is 0.2: a value of 0 heading
      // for 50 becomes 10, then 18.
      blendShapeValues[i] = std::lerp(blendShapeValues[i], std::abs(score->second), share(blendSmoothFactor));
      skinnedMeshRenderer->set_blend_shape_weight(shape, blendShapeValues[i]);
    }
  }
}

void BlendShapeFacePlayer::move_head() {
  const Vec3 sides = mirroredHeadMovement ? Vec3(-1, 1, -1) : Vec3(-1, -1, 1);
  const Vec3 turn = to_euler(from_euler(to_euler(frame_.head) * sides));
  // The axes change places: a turn of (x, y, z) is applied as (y, z, x) on top of the initial
  // rotation.
  const Quat target = headInitialRotation * from_euler({turn.y, turn.z, turn.x});
  // A factor of 0 switches smoothing off and puts the head straight at its target.
  headTransform->set_local_rotation(glm::slerp(headTransform->local_rotation(), target,
                                               moveSmoothFactor != 0 ? share(moveSmoothFactor) : 1));
  if (headTransform->local_scale().x != modelScaleFactor)
    headTransform->set_local_scale(Vec3(modelScaleFactor));
}

void BlendShapeFacePlayer::move_eyes() {
  // sm divides the angles below.
  if (sm == 0) return;
  // Uses the head rotation that move_head() has just set, so the eyes follow the smoothed head and
  // not the raw frame.
  const Vec3 turned = to_euler(headTransform->local_rotation()) - to_euler(headInitialRotation);
  // std::remainder brings a difference into -180 to 180 degrees, so that a small turn across zero
  // stays small: 350 becomes -10, and with sm at 5 the eye turns by -2.
  const Quat target =
      from_euler({std::remainder(turned.z, 360.0f) / sm, -90, std::remainder(turned.y, 360.0f) / sm});
  for (const Ref<Object>& eye : {eyeLeft, eyeRight}) {
    if (eye) eye->set_local_rotation(glm::slerp(eye->local_rotation(), target, share(kEyeSmoothFactor)));
  }
}

}  // namespace rilobix
