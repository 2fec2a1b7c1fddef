/*
 * Turns a camera's settings into a view of the world and draws the enabled drawables through it.
 * `draw_all` serves the cameras with a target and then one camera for the screen, while `render`
 * draws a single targeted camera on demand. The projection and both conversions between world and
 * screen rest on `half_extent`, so they agree on what is visible.
 */
#include "engine/render/world/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/world/drawable.h"
#include "engine/render/world/mesh_shader.h"
#include "engine/render/world/world_picture.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace rilobix {

void Camera::describe(Type<Camera>& type) {
  type.field("orthographic", &Camera::orthographic)
      .field("orthographic_size", &Camera::orthographic_size)
      .field("field_of_view", &Camera::field_of_view)
      .field("narrowest_aspect", &Camera::narrowest_aspect)
      .field("near_plane", &Camera::near_plane)
      .field("far_plane", &Camera::far_plane)
      .field("background", &Camera::background)
      .field("priority", &Camera::priority);
}

Camera::Camera() = default;
Camera::~Camera() = default;

Ref<Camera> Camera::main() {
  for (const Ref<Camera>& camera : enabled_components<Camera>()) {
    if (camera->object().tag() == "MainCamera") return camera;
  }
  return nullptr;
}

Vec2 Camera::pixel_size() const {
  return target ? Vec2(target->width(), target->height()) : renderer().screen_size();
}

// Half the width and height seen at a distance; an orthographic view ignores the distance. Below
// `narrowest_aspect` the view grows taller instead of losing width: at an aspect of 0.5 with a
// narrowest of 1, the height doubles and the width equals that at an aspect of 1.
Vec2 Camera::half_extent(float distance) const {
  const float height =
      orthographic ? orthographic_size : distance * std::tan(glm::radians(field_of_view) / 2);
  return Vec2(aspect(), 1) * height * std::max(1.0f, narrowest_aspect / aspect());
}

// The inverse of the object's rotation and position; its scale is left out.
Mat4 Camera::to_camera() const {
  return glm::translate(glm::mat4_cast(glm::inverse(object().rotation())), -object().position());
}

// The camera looks along its negative z, so the result's z is the distance in front of it,
// negative for a point behind. Pixels count from the bottom left: on a 1280 by 720 screen, a point
// straight ahead lands at (640, 360).
Vec3 Camera::world_to_screen(Vec3 point) const {
  const Vec3 seen = to_camera() * Vec4(point, 1);
  return {(Vec2(seen) / half_extent(-seen.z) + 1.0f) / 2.0f * pixel_size(), -seen.z};
}

// Undoes `world_to_screen`: z is the depth along the view axis, not the length of the ray to the
// point.
Vec3 Camera::screen_to_world(Vec3 point) const {
  const Vec2 seen = (Vec2(point) / pixel_size() * 2.0f - 1.0f) * half_extent(point.z);
  return object().position() + object().rotation() * Vec3(seen, -point.z);
}

void Camera::render() {
  if (!target) throw Error("a camera needs a target to render on demand");
  renderer().activate();
  draw();
}

void Camera::draw() {
  std::vector<WorldItem> items;
  for (const Ref<Drawable>& drawable : enabled_components<Drawable>()) drawable->collect(items);

  // `frustum` takes its sides as they are at the near plane.
  const Vec2 half = half_extent(near_plane);
  const Mat4 projection = orthographic
                              ? glm::ortho(-half.x, half.x, -half.y, half.y, near_plane, far_plane)
                              : glm::frustum(-half.x, half.x, -half.y, half.y, near_plane, far_plane);
  if (target) {
    target->bind();
  } else {
    renderer().bind_screen();
  }
  if (!picture_) picture_ = std::make_unique<WorldPicture>(render_state().mesh_shader);
  picture_->draw({projection * to_camera(), pixel_size(), background, renderer().texture_limit()},
                 std::move(items));
}

void Camera::draw_all() {
  Ref<Camera> on_screen;
  for (const Ref<Camera>& camera : enabled_components<Camera>()) {
    if (camera->target) {
      // Drawn before the screen's camera, so that the world it shows can use these targets' new
      // contents.
      camera->draw();
    } else if (!on_screen || camera->priority >= on_screen->priority) {
      // On equal priority the later camera wins.
      on_screen = camera;
    }
  }
  if (on_screen) on_screen->draw();
}

// The next `draw` makes the picture again.
void Camera::on_disable() { picture_.reset(); }

}  // namespace rilobix
