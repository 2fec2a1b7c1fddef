#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// Carries a piece of scenery along a straight line, face (+z) first, in real time.
class MoveBetween2Points : public Component {
 public:
  static void describe(Type<MoveBetween2Points>& type);
  static Vec3 FindClosestPointToPath(Vec3 pathStart, Vec3 pathEnd, Vec3 point);

  void StopMoving() { isWorking = false; }
  // From the nearest point of the path.
  void ResumeMoving();
  // Puts the object and its children back where they were created, if that was recorded. It goes on moving.
  void ResetPositions();

  void on_create() override;
  void on_start() override { face_the_end(); }
  void on_frame() override;

  Vec3 startPoint, endPoint;  // in the world
  float speed = 100;          // units a second
  bool loop = true;
  bool savePositionForLaterReset = false;
  bool isWorking = true;

 private:
  struct Pose {
    Ref<Object> object;
    Vec3 position;
    Quat rotation;
  };

  void face_the_end();

  std::vector<Pose> objectsToReset;
};

}  // namespace rilobix
