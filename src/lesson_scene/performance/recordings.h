#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// The text forms of recorded performances (see docs/stage.md).
namespace rilobix {

// In the order in which a recording lists their scores.
namespace FaceMetrics {
enum class Expressions {
  Smile,
  InnerBrowRaise,
  BrowRaise,
  BrowFurrow,
  NoseWrinkle,
  UpperLipRaise,
  LipCornerDepressor,
  ChinRaise,
  LipPucker,
  LipPress,
  LipSuck,
  MouthOpen,
  Smirk,
  EyeClosure,
  Attention,
};
enum class Emotions { Joy, Fear, Disgust, Sadness, Anger, Surprise, Contempt, Valence, Engagement };
}  // namespace FaceMetrics

// The latest of everything that a face recording has said.
struct FaceFrame {
  Quat head;
  std::map<FaceMetrics::Expressions, float> expressions;
  std::map<FaceMetrics::Emotions, float> emotions;
};

// Takes over what the cells of one step hold. A cell that is no number counts as 0.
void read_face_cells(std::span<const std::string> cells, FaceFrame& frame);

// A line of the form "1.25|content".
struct TimedLine {
  float time = 0;
  std::string content;
};
std::optional<TimedLine> read_timed_line(std::string_view line);

struct BoneRotation {
  std::string bone;
  Quat rotation;  // in the bone's parent
};

// Reads "Head 5 0 0;ArmL 0 0 80": bones with their Euler angles. Throws when it is anything else.
std::vector<BoneRotation> read_body_frame(std::string_view frame);

}  // namespace rilobix
