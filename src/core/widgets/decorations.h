#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// Spins its object about its own z axis.
class RotateAnim : public Component {
 public:
  float speed = 1;  // degrees per second

  static void describe(Type<RotateAnim>& type);

 private:
  void on_frame() override;
};

// The same, at the pace of a wait indicator.
class RotateBar : public RotateAnim {
 public:
  RotateBar() { speed = 3; }

  static void describe(Type<RotateBar>& type);
};

// Rolls along x, takes off, and starts again. It moves per frame, not per second.
class AircraftController : public Component {
 public:
  float flightDistance = 0;

  static void describe(Type<AircraftController>& type);

 private:
  void on_start() override;
  void on_frame() override;

  Vec3 startPos;
  Vec3 startRot;
  Vec3 flightPoint;
};

}  // namespace rilobix
