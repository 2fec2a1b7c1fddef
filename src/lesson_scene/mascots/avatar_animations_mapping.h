#pragma once

#include <memory>

#include "lesson_scene/mascots/direction.h"
#include "lesson_scene/mascots/performer.h"

namespace rilobix {

class Timeline;

// Directs the character that it sits on, one of those that a lesson spawns beside the mascots: it talks on
// every voice clip that is not a mascot's. Without a table it does nothing.
class AvatarAnimationsMapping : public Component {
 public:
  static void describe(Type<AvatarAnimationsMapping>& type);

  std::shared_ptr<const AnimationTableAsset> pathToCsvFile;
  // Found by name when missing.
  Ref<Object> Tasks;
  std::shared_ptr<AvatarMask> SceneAvatarMask;
  // The number in the name of the character's animation track; negative until known.
  int IdAnimationTrack = -1;
  bool ActiveMapAnimation = true;

  // Hides the character and brings it to rest.
  void endOfTimeline();
  // A character that the lesson's staging row leaves out stays hidden.
  void ActiveAvatar(bool active);
  void AddBindingsToTimeline(Ref<Object> step);

  void mutingAnimationsTrack(std::shared_ptr<Timeline> timeline);
  void MappingListeningManagementRilo();

  void on_create() override;
  void on_frame() override;

 private:
  void Init();
  void start_afresh();
  void updateChangeTask();
  void SetupAnimation();
  Routine MappingTalking(std::string slot, std::string voice_clip);
  void ReturnToDefaultState();
  AnimationTrack* find_own_track(const Timeline& timeline);
  void hand_face_to_lip_sync();

  // Every character's controller uses the first mascot's names.
  Performer performer_{"Rilo"};
  ListeningChoice listening_;
  bool new_line_ = false;
  Ref<AudioSource> aud;
  Ref<Object> activeTask;
  PoseMixer::Placement rest_pose_;
};

}  // namespace rilobix
