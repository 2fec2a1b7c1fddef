#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// Takes one property of its object through a list of values, then back to where it started, and stops.
class StepAnimator : public Component {
 public:
  bool move = false;
  float distanceTolerance = 0.5f;

  static void describe(Type<StepAnimator>& type);

 protected:
  virtual Vec3 value() const = 0;
  virtual void set_value(Vec3 value) = 0;
  virtual float rate() const = 0;  // per second

  void restart(bool moving);
  void on_start() override { start_ = value(); }
  void on_frame() override;

  std::vector<Vec3> steps_;
  std::size_t step_ = 0;

 private:
  Vec3 start_;
};

// Tours local positions, once in its life.
class ObjectMover : public StepAnimator {
 public:
  void MoveIt(bool moving) { move = moving; }
  void ShowIt(Ref<Object> shown) { shown->set_active(true); }
  void HideIt(Ref<Object> hidden) { hidden->set_active(false); }

  float speed = 150;

  static void describe(Type<ObjectMover>& type);

 private:
  Vec3 value() const override { return object().local_position(); }
  void set_value(Vec3 position) override { object().set_local_position(position); }
  float rate() const override { return speed; }
};

// Tours local Euler angles.
class RotateIt : public StepAnimator {
 public:
  void Rotate(bool moving) { restart(moving); }

  static void describe(Type<RotateIt>& type);

 private:
  void on_create() override { angles_ = to_euler(object().local_rotation()); }
  Vec3 value() const override { return angles_; }
  void set_value(Vec3 angles) override;
  float rate() const override { return 70; }

  // Read back from the object they would wrap at 360, and a negative step would never be reached.
  Vec3 angles_;
};

// Tours local scales.
class SacaleIt : public StepAnimator {
 public:
  void ScaleIt(bool moving) { restart(moving); }

  static void describe(Type<SacaleIt>& type);

 private:
  void on_frame() override;
  Vec3 value() const override { return object().local_scale(); }
  void set_value(Vec3 scale) override { object().set_local_scale(scale); }
  float rate() const override { return 2; }
};

}  // namespace rilobix
