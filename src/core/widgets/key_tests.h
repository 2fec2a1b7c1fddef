#pragma once

#include "engine/scene/component.h"

// Development aids that try characters and cameras from the keyboard.
namespace rilobix {

class Camera;
class SkinnedMeshRenderer;

// The arrows walk, the space bar runs and E listens.
class walking : public Component {
 public:
  float speed = 2;
  bool Move = false;
  bool Male = true;

  static void describe(Type<walking>& type);

 private:
  void on_start() override;
  void on_frame() override;
};

// T talks; the mouth trembles all the time.
class Talking : public Component {
 public:
  Ref<SkinnedMeshRenderer> Mesh;
  bool Male = true;

  static void describe(Type<Talking>& type);

 private:
  void on_start() override;
  void on_frame() override;

  int MouthOpen = -1, SmileL = -1, SmileR = -1;
};

// I switches between pulsing from one to five times the size, and resting.
class Scale : public Component {
 public:
  float x = 0.1f, y = 0.1f, z = 0.1f;  // per frame
  bool big = false;
  bool show = false;

  static void describe(Type<Scale>& type);

 private:
  void on_frame() override;
  void grow(float direction);
};

// C switches between two cameras.
class ChangeCamera : public Component {
 public:
  Ref<Camera> cam1, cam2;

  static void describe(Type<ChangeCamera>& type);

 private:
  void on_start() override;
  void on_frame() override;
};

}  // namespace rilobix
