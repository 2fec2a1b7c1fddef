#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class RenderTarget;
class WorldPicture;

// Looks along its object's -z and fills the screen, or its target, with the drawables that it sees.
class Camera final : public Component {
 public:
  static void describe(Type<Camera>& type);
  Camera();
  ~Camera() override;

  // The active and enabled camera tagged "MainCamera".
  static Ref<Camera> main();

  bool orthographic = false;
  // Half the height of an orthographic view.
  float orthographic_size = 5;
  // Vertical, in degrees.
  float field_of_view = 60;
  // A view narrower than this shape grows in height instead of losing its sides.
  float narrowest_aspect = 0;
  float near_plane = 0.3f;
  float far_plane = 200;
  Color background = kBlack;
  // Of the cameras without a target, the screen shows the one with the highest.
  int priority = 0;
  std::shared_ptr<RenderTarget> target;

  Vec2 pixel_size() const;
  float aspect() const { return pixel_size().x / pixel_size().y; }

  // A screen point is pixels from the bottom-left corner, with z the distance in front of the camera.
  Vec3 world_to_screen(Vec3 point) const;
  Vec3 screen_to_world(Vec3 point) const;

  // Draws into the target now, outside the frame's own drawing. Throws without a target or a window.
  void render();

  // The renderer's pass: every camera with a target, then the screen's.
  static void draw_all();

  void on_disable() override;

 private:
  Vec2 half_extent(float distance) const;
  Mat4 to_camera() const;
  void draw();

  std::unique_ptr<WorldPicture> picture_;
};

}  // namespace rilobix
