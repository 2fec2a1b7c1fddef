/*
 * Polls the keyboard at every frame and turns keys into animation states, movement, scaling or a
 * change of camera. The components do not depend on each other. The two that animate a character
 * share keep_playing, which lets them ask for the same state at every frame while a key is down.
 */
#include "core/widgets/key_tests.h"

#include "engine/animation/animator.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input_state.h"
#include "engine/render/world/camera.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

constexpr std::string_view kMouth = "face_mouth_A";

const Input& keys() { return input_state().input; }

// Playing it anew at every frame would freeze it at its beginning.
void keep_playing(const Object& character, const std::string& state) {
  Animator& animator = *character.get<Animator>();
  if (animator.state() != state) animator.play(state);
}

}  // namespace

void walking::describe(Type<walking>& type) {
  type.field("speed", &walking::speed).field("Move", &walking::Move).field("Male", &walking::Male);
}

void walking::on_start() {
  log::info("{} walk - face_mouth_A: {}", name(),
            object().in_children<SkinnedMeshRenderer>()->blend_shape_weight(kMouth));
}

void walking::on_frame() {
  struct Gait {
    Key key;
    const char* state;
    Vec3 direction;
  };
  const Vec3 forward = object().rotation() * Vec3(0, 0, 1);
  // Right and left go along the fixed x axis, while the other keys follow the way the object
  // faces. The doubled vector makes running twice as fast as walking.
  const Gait gaits[] = {{Key::kRight, "Walk", {1, 0, 0}},
                        {Key::kLeft, "Walk", {-1, 0, 0}},
                        {Key::kUp, Male ? "human_walk_forward" : "Walk", forward},
                        {Key::kSpace, "Run01", 2.0f * forward},
                        {Key::kDown, "Walk", -forward}};
  for (const Gait& gait : gaits) {
    // Comes before the held test, because a released key is no longer held and the continue would
    // skip it.
    if (keys().key_released(gait.key)) keep_playing(object(), Male ? "idle" : "Idle01");
    if (!keys().key_held(gait.key)) continue;
    keep_playing(object(), gait.state);
    // When several keys are held their movements add up, and the last of them in the table decides
    // the animation. Without Move the character walks on the spot.
    if (Move) object().set_position(object().position() + gait.direction * speed * app_clock().delta());
  }
  // Asked for after the table, so listening wins over walking while both keys are held.
  if (keys().key_held(character_key('e')))
    keep_playing(object(), Male ? "human_listening_friendly" : "talking_3");
}

void Talking::describe(Type<Talking>& type) {
  type.field("Mesh", &Talking::Mesh).field("Male", &Talking::Male);
}

void Talking::on_start() {
  // The shapes are looked up by name once, and on_frame then works with their indices.
  MouthOpen = Mesh->blend_shape_index(kMouth);
  SmileL = Mesh->blend_shape_index("face_smile_left");
  SmileR = Mesh->blend_shape_index("face_smile_right");
  log::info("{} face_mouth_A: {} {}", name(), MouthOpen, Mesh->blend_shape_weight(MouthOpen));
  log::info("{} Smile: {} {}", name(), SmileL, SmileR);
}

void Talking::on_frame() {
  log::debug("{} {}", name(), MouthOpen);
  // A new random weight at every frame, within a narrow band, is what makes the mouth tremble. The
  // two smile weights below are drawn separately, so they can differ.
  Mesh->set_blend_shape_weight(MouthOpen, static_cast<float>(chance::integer(-65, -60)));
  for (const int smile : {SmileL, SmileR})
    Mesh->set_blend_shape_weight(smile, static_cast<float>(chance::integer(60, 80)));
  // Nothing here goes back to an idle state when T is released.
  if (keys().key_held(character_key('t'))) keep_playing(object(), Male ? "human_talk_friendly" : "talking_1");
}

void Scale::describe(Type<Scale>& type) {
  type.field("x", &Scale::x)
      .field("y", &Scale::y)
      .field("z", &Scale::z)
      .field("big", &Scale::big)
      .field("show", &Scale::show);
}

void Scale::on_frame() {
  constexpr float kSmall = 1.1f;
  constexpr float kBig = 4.9f;
  if (keys().key_pressed(character_key('i'))) show = !show;
  // big remembers the direction: while it is false the object grows, and once it is true the
  // object shrinks. With show off the object only shrinks, until its x scale is below kSmall.
  if (show && !big) {
    grow(1);
  } else if (object().local_scale().x >= kSmall) {
    grow(-1);
  }
  const float size = object().local_scale().x;
  // Two thresholds keep the direction from flipping at every frame. big turns true at 4.9, stays
  // true at 3 on the way down, and turns false at 1.1 or less, where growing starts again if show
  // is on. Only the x scale is measured.
  big = size >= kBig || (big && size > kSmall);
}

void Scale::grow(float direction) {
  object().set_local_scale(object().local_scale() + direction * Vec3(x, y, z));
  // Rising by half the growth keeps the base in place for an upright object one unit high with its
  // origin at the centre: 0.1 more in y lifts it by 0.05.
  object().set_local_position(object().local_position() + Vec3(0, direction * y / 2, 0));
}

void ChangeCamera::describe(Type<ChangeCamera>& type) {
  type.field("cam1", &ChangeCamera::cam1).field("cam2", &ChangeCamera::cam2);
}

void ChangeCamera::on_start() {
  // The two start out opposed, and on_frame keeps them so by flipping both.
  cam1->set_enabled(true);
  cam2->set_enabled(false);
}

void ChangeCamera::on_frame() {
  if (!keys().key_pressed(character_key('c'))) return;
  cam1->set_enabled(!cam1->enabled());
  cam2->set_enabled(!cam2->enabled());
}

}  // namespace rilobix
