#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "lesson_scene/performance/recording_reader.h"
#include "lesson_scene/performance/recordings.h"

namespace rilobix {

class SkinnedMeshRenderer;

// Replays a recorded face on a mascot's blend shapes, head and eyes. The face keeps its last look afterwards.
class BlendShapeFacePlayer : public Component {
 public:
  static void describe(Type<BlendShapeFacePlayer>& type);

  std::string filePath = kDefaultRecording;
  bool playAtStart = false;

  // The own object's when missing.
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  // Three lists of one length: expression i drives shape i.
  std::vector<std::string> faceAnimUnits;
  std::vector<FaceMetrics::Expressions> faceExpressions;
  std::vector<std::string> faceBlendShapes;
  float blendSmoothFactor = 10;

  // A bone whose x is up and whose y is forward, and which no clip turns.
  Ref<Object> headTransform;
  bool mirroredHeadMovement = true;
  float modelScaleFactor = 1;
  // 0 turns the head at once.
  float moveSmoothFactor = 10;
  Ref<Object> eyeLeft, eyeRight;
  // The eyes turn by the head's angles divided by this.
  float sm = 2;

  void StartPlaying(const std::string& recording);
  void CloseFile();
  bool IsPlaying() const { return isPlaying; }
  void PlayFaceFrame();
  // False for an empty line.
  bool SetFaceFrame(std::string_view line, std::string_view delimiter);

  void on_create() override;
  void on_start() override;
  void on_frame() override;

 private:
  Routine load(std::string recording);
  void step();
  void move_shapes();
  void move_head();
  void move_eyes();

  bool isPlaying = false;
  Running loading_;
  RecordingReader faceFileReader;
  std::optional<std::string> sFacePlayLine;
  double fStartTime = 0;
  float fFacePlayTime = 0;
  FaceFrame frame_;
  std::vector<float> blendShapeValues;
  // In the head's parent, so that the recording goes along when the body turns.
  Quat headInitialRotation;
};

}  // namespace rilobix
