/*
 * Runs the layers of a controller, lays what the timelines play over them, and writes the
 * resulting pose once a frame. update() advances the layers, hands their samples to the mixer in
 * order, adds the drives, applies the pose and then levels the feet. Bools and states that are set
 * between updates take effect through the layers at the next one.
 */
#include "engine/animation/animator.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

constexpr float kPlayFade = 0.15f;
constexpr float kReleaseFade = 0.3f;

}  // namespace

void Animator::describe(Type<Animator>& type) {
  type.property("controller", &Animator::controller, &Animator::set_controller)
      .field("timeline_mask", &Animator::timeline_mask)
      .field("left_foot", &Animator::left_foot)
      .field("right_foot", &Animator::right_foot)
      .operation("play", &Animator::play)
      .operation("raise",
                 [](Animator& self, const std::string& parameter) { self.set_bool(parameter, true); })
      .operation("lower",
                 [](Animator& self, const std::string& parameter) { self.set_bool(parameter, false); });
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The pairs of an override controller are keyed by the clips of the controller it was made from.
  overrides.reset();
  restart();
}

void Animator::restart() {
  raised_.clear();
  layers_.clear();
  if (!controller_) return;
  // layers_ runs parallel to controller_->layers, and play() and update() use one index for both.
  for (const AnimatorController::Layer& layer : controller_->layers) layers_.emplace_back(layer);
}

void Animator::on_disable() {
  restart();
  drives_.clear();
}

void Animator::report_unknown(std::string_view kind, const std::string& unknown) {
  // insert tells whether the name is new, so a call repeated in each frame logs a single line.
  // restart() leaves the set as it is.
  if (reported_.insert(unknown).second)
    log::warning("{}: the animator has no {} \"{}\"", object().path(), kind, unknown);
}

void Animator::set_bool(const std::string& parameter, bool value) {
  if (!controller_ || !controller_->bools.contains(parameter)) return report_unknown("bool", parameter);
  if (value) {
    raised_.insert(parameter);
  } else {
    raised_.erase(parameter);
  }
}

void Animator::play(const std::string& state) {
  for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
    if (const auto found = controller_->layers[layer].find(state))
      return layers_[layer].enter(*found, kPlayFade);
  }
  report_unknown("state", state);
}

std::string Animator::state(std::size_t layer) const {
  return layer < layers_.size() ? layers_[layer].state().name : "";
}

void Animator::drive(const void* driver, std::vector<ClipSample> samples, bool scene_offsets) {
  auto drive = std::ranges::find(drives_, driver, &Drive::driver);
  // The start is taken only here, so later calls of the same driver keep the first placement. A
  // driver that comes back after its release gets a new entry, while the old one fades out beside
  // it.
  if (drive == drives_.end())
    drive = drives_.insert(drive, {driver, {object().local_position(), object().local_rotation()}});
  drive->samples = std::move(samples);
  drive->scene_offsets = scene_offsets;
}

void Animator::release(const void* driver) {
  for (Drive& drive : drives_) {
    // The entry stays with its last samples, for mix_drives to fade out.
    if (drive.driver == driver) drive.driver = nullptr;
  }
}

void Animator::update() {
  const float seconds = app_clock().delta();
  if (!mixer_) mixer_.emplace(object());
  for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
    layers_[layer].advance(seconds, raised_, overrides.get());
    mixer_->add_layer(layers_[layer].samples(), controller_->layers[layer].mask.get(), {});
  }
  mix_drives(seconds);
  mixer_->apply();

  // Has to follow apply(), since it corrects the rotations that the pose has just given to the
  // feet.
  for (std::size_t layer = 0; layer < layers_.size(); ++layer)
    level_feet(controller_->layers[layer].mask.get());
  if (!drives_.empty()) level_feet(timeline_mask.get());
}

void Animator::mix_drives(float seconds) {
  using Mode = PoseMixer::RootMotion::Mode;
  for (Drive& drive : drives_) {
    // At 0.1 seconds a frame, presence goes from 1 to about 0.67, 0.33 and 0, and the controller's
    // pose shows through more each time.
    if (!drive.driver) drive.presence -= seconds / kReleaseFade;
    // Scaled in a copy: a released drive gets no new samples, so scaling its own would multiply
    // the fade into itself frame after frame.
    std::vector<ClipSample> samples = drive.samples;
    for (ClipSample& sample : samples) sample.weight *= drive.presence;
    // Once released, the drive no longer moves the object itself, so it neither holds it nor pulls
    // it back during the fade.
    mixer_->add_layer(samples, timeline_mask.get(),
                      {drive.driver ? Mode::stays_afterwards : Mode::ignored,
                       drive.scene_offsets ? drive.start : PoseMixer::Placement()});
  }
  std::erase_if(drives_, [](const Drive& drive) { return drive.presence <= 0; });
}

void Animator::level_feet(const AvatarMask* mask) const {
  if (!mask) return;
  const auto level = [this](Object& foot) {
    const Vec3 up(0, 1, 0);
    // The quaternion made from two vectors is the turn from the first to the second. Applied in
    // front of the world rotation, it tips the foot's up axis onto the animator's, with no further
    // twist.
    foot.set_rotation(Quat(foot.rotation() * up, object().rotation() * up) * foot.rotation());
  };
  if (mask->left_foot_ik && left_foot) level(*left_foot);
  if (mask->right_foot_ik && right_foot) level(*right_foot);
}

}  // namespace rilobix
