#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace rilobix {

class AudioClip;
class AudioSource;
class SkinnedMeshRenderer;
struct AnimationTableAsset;

// Moves the mouth of whoever the voice clip's name says is speaking, and shows on both mascots the emotion
// that a keyword in that name stands for.
class AudioSourceGetSpectrumData : public Component {
 public:
  using Face = Ref<SkinnedMeshRenderer>;
  static void describe(Type<AudioSourceGetSpectrumData>& type);

  // When missing, that of the scene's AnimationsMapping.
  std::shared_ptr<const AnimationTableAsset> pathToCsvFile;
  // When missing, found by tag, and the faces below them.
  Ref<Object> Rilo, Bix;
  Face RiloSkinnedMeshRenderer, BixSkinnedMeshRenderer;
  // The character spawned for the lesson.
  Face Second_Mesh;
  // The characters of the scenery.
  Face Quilmo_Mesh, Rilo_suit_Mesh, MaleDoctor_Mesh, MaleChemist_Mesh, Rilo_train_Mesh, Sarani_Mesh,
      SalesLady_Mesh, LadyDoctor_Mesh, TrainCompanyLadyClerk_mesh, LadyRobe_mesh;

  void Activate() { active = true; }
  void Desactivate() { active = false; }
  void Talkface(Face face);
  Routine MappAnimation(Ref<Object> talking, Ref<Object> listening);
  // One frame of the older rule for the two mascots' mouths.
  void AvatarTalk();
  void detectchangeAudioSource();

  void on_enable() override;
  void on_start() override;
  void on_frame() override;

 private:
  void mascot_speaks(const Ref<Object>& speaker, const Face& face, const Ref<Object>& listener,
                     const Face& listening_face);
  void character_speaks(const std::string& voice_clip);

  bool active = true;
  Ref<AudioSource> aud;
  Ref<AudioSource> tasks_source_;
  // The last clip whose emotions were shown.
  std::shared_ptr<AudioClip> currentAudioClip;
};

}  // namespace rilobix
