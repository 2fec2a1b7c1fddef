#pragma once

#include <array>
#include <memory>
#include <vector>

#include "lesson_scene/mascots/direction.h"
#include "lesson_scene/mascots/performer.h"

namespace rilobix {

class Timeline;

// Directs Rilo and Bix. In a dialogue step it hands them to the step's timeline; in any other, the one named
// in the voice clip talks while the other listens, and both look at the camera.
class AnimationsMapping : public Component {
 public:
  static void describe(Type<AnimationsMapping>& type);

  std::shared_ptr<const AnimationTableAsset> pathToCsvFile;
  // Found by name when missing.
  Ref<Object> Rilo;
  Ref<Object> Bix;
  std::shared_ptr<AvatarMask> SceneAvatarMask;
  bool ActiveMapAnimation = true;
  int UpdateFps = 5;

  void Init();
  void AddBindingsToTimeline(Ref<Object> step);
  // Switches to a step.
  void AnimateAvatars(Ref<Object> step);
  // Brings mascots and camera to rest.
  void endOfTimeline();
  // Stop and restart the repeating update.
  void Pause() { updating_.stop(); }
  void Resume();

  void mutingAnimationsTrack(std::shared_ptr<Timeline> timeline);
  void AvatarWhileAnimation(Ref<Object> mascot);

  void on_enable() override;
  void on_start() override { Init(); }
  void on_disable() override { Pause(); }

 private:
  struct SavedPose {
    Ref<Object> object;
    Vec3 position;
    Quat rotation;
  };

  std::array<Performer*, 2> mascots() { return {&bix_, &rilo_}; }
  void CustomUpdate();
  void SetupAnimation();
  void take_turn(Performer& speaker, Performer& listener, const std::vector<std::string>& listening_clips);
  void initialisationAnimator();
  void booltoAllfalse();
  void ClearList();
  void ReturnToDefaultState();
  void set_head_weights(float weight);

  Performer rilo_{"Rilo"};
  Performer bix_{"Bix"};
  ListeningChoice listening_;
  Ref<AudioSource> aud;
  Ref<Object> activeTask;
  Ref<Animator> MainCameraController;
  std::vector<SavedPose> rest_poses_;
  // A step began while a mascot was still on its way to rest.
  bool settling_ = false;
  Running updating_;
};

}  // namespace rilobix
