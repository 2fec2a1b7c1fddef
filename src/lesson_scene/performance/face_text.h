#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "lesson_scene/performance/recording_reader.h"

namespace rilobix {

class SkinnedMeshRenderer;

// A development tool: shows and logs one line of blend-shape values per frame, from a file whose first line
// names the shapes.
class BlendShapeFaceText : public Component {
 public:
  static void describe(Type<BlendShapeFaceText>& type);

  // The own object's when missing.
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  // In a file of several faces, the values after this many "|" are played.
  int playerIndex = 1;

  bool StartPlaying();

  void on_start() override;
  void on_frame() override;

 private:
  struct Shape {
    std::string name;
    float weight = 0;
  };

  RecordingReader reader_;
  std::vector<Shape> shapes_;
};

}  // namespace rilobix
