#include "lesson_scene/register.h"

#include "engine/scene/registry.h"
#include "engine/timeline/timeline.h"
#include "lesson_scene/face/blend_shape_track.h"
#include "lesson_scene/face/lip_sync.h"
#include "lesson_scene/mascots/animations_mapping.h"
#include "lesson_scene/mascots/avatar_animations_mapping.h"
#include "lesson_scene/media/video_panels.h"
#include "lesson_scene/performance/body_player.h"
#include "lesson_scene/performance/face_player.h"
#include "lesson_scene/performance/face_text.h"
#include "lesson_scene/speech/recognition_button.h"
#include "lesson_scene/speech/voices.h"
#include "lesson_scene/staging/set_position.h"

namespace rilobix {

void register_lesson_scene(Registry& registry) {
  registry.add<PlayVideoMP4>().add<VideoScript>();
  registry.add<SetPosition>().add<AnimationsMapping>().add<AvatarAnimationsMapping>();
  registry.add<AudioSourceGetSpectrumData>().add<BlendShapeController>();
  register_track<BlendShapeControlTrack>();
  registry.add<BlendShapeFacePlayer>().add<BlendShapeFaceText>().add<BodyPlayRecording>().add<BodyPoser>();
  registry.add<TextToSpeech>()
      .add<AndroidVoice>()
      .add<WindowsVoice>()
      .add<TTSpeech>()
      .add<AndroidRecognition>();
}

}  // namespace rilobix
