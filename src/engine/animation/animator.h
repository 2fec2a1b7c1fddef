#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_mixer.h"
#include "engine/animation/state_player.h"
#include "engine/scene/component.h"

namespace rilobix {

// Poses its object and the descendants, in game time, by a controller and by the timelines that drive it.
// Disabling it puts its states and bools back to their start.
class Animator final : public Component {
 public:
  static void describe(Type<Animator>& type);

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  void set_controller(std::shared_ptr<const AnimatorController> controller);
  // A state whose clip is replaced while it plays fades over to the new one.
  std::shared_ptr<OverrideController> overrides;

  // Applies to what timelines play.
  std::shared_ptr<const AvatarMask> timeline_mask;
  Ref<Object> left_foot;
  Ref<Object> right_foot;

  // A bool or state that the controller lacks is reported once and changes nothing.
  void set_bool(const std::string& parameter, bool value);
  bool get_bool(const std::string& parameter) const { return raised_.contains(parameter); }
  // From its beginning, in the first layer that has it.
  void play(const std::string& state);

  // A state is current from the moment its cross-fade begins. Empty when there is no such layer.
  std::string state(std::size_t layer = 0) const;

  // For timelines: plays these samples over the controller's pose until `driver` gives others or releases the
  // animator. With `scene_offsets`, clips move the object from where it stood at the first call.
  void drive(const void* driver, std::vector<ClipSample> samples, bool scene_offsets);
  // The pose fades back to the controller's; the object stays where it is.
  void release(const void* driver);

  // Once per frame, after the timelines.
  void update();

  void on_disable() override;

 private:
  struct Drive {
    const void* driver;  // null once released
    PoseMixer::Placement start;
    std::vector<ClipSample> samples;
    bool scene_offsets = false;
    float presence = 1;
  };

  void restart();
  void report_unknown(std::string_view kind, const std::string& unknown);
  void mix_drives(float seconds);
  void level_feet(const AvatarMask* mask) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<StatePlayer> layers_;
  std::set<std::string> raised_;
  std::set<std::string> reported_;
  std::vector<Drive> drives_;
  std::optional<PoseMixer> mixer_;
};

}  // namespace rilobix
