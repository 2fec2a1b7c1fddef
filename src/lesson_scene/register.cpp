/*
 * Makes the component and track types of the lesson scene known to the engine in one pass.
 * Components are added to the registry that is passed in, by chained calls, while timeline tracks
 * go through register_track, which is given the type alone.
 */
#include "lesson_scene/register.h"

#include "engine/scene/registry.h"
#include "engine/timeline/timeline.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/face/blend_shape_track.h"
#include "lesson_scene/face/lip_sync.h"
#include "lesson_scene/illustrations/illustrations_handler.h"
#include "lesson_scene/mascots/animations_mapping.h"
#include "lesson_scene/mascots/avatar_animations_mapping.h"
#include "lesson_scene/media/video_panels.h"
#include "lesson_scene/older/lesson_signals.h"
#include "lesson_scene/older/scene_helpers.h"
#include "lesson_scene/older/self_evaluation.h"
#include "lesson_scene/performance/body_player.h"
#include "lesson_scene/performance/face_player.h"
#include "lesson_scene/performance/face_text.h"
#include "lesson_scene/speech/recognition_button.h"
#include "lesson_scene/speech/voices.h"
#include "lesson_scene/staging/set_position.h"
#include "lesson_scene/subtitles/karaoke.h"
#include "lesson_scene/subtitles/subs_spawner.h"
#include "lesson_scene/subtitles/subtitle_panel.h"

namespace rilobix {

void register_lesson_scene(Registry& registry) {
  registry.add<PlayVideoMP4>().add<VideoScript>();
  registry.add<SetPosition>().add<AnimationsMapping>().add<AvatarAnimationsMapping>();
  registry.add<AudioSourceGetSpectrumData>().add<BlendShapeController>();
  // The registry is not passed here, so the effect of this call lies outside the function's
  // argument.
  register_track<BlendShapeControlTrack>();
  registry.add<Karaoke>().add<KaraokeScript>().add<SubsSpawner>().add<PictionaryInSubsHandler>();
  registry.add<DicoMenuScript>().add<IllustrationsHandler>();
  register_track<CustomActivationTrack>();
  registry.add<AcessButtons>().add<Auto_Eval>().add<ShowGameObjectName>().add<SpawnLessonCommomObjects>();
  // The two face players are separate components: the first is told which recording to play, the
  // second takes the app-wide shared name.
  registry.add<BlendShapeFacePlayer>().add<BlendShapeFaceText>().add<BodyPlayRecording>().add<BodyPoser>();
  // TTSpeech looks for an AndroidVoice on its object, and that one for a TextToSpeech, so an
  // object that speaks through TTSpeech needs all three types. VoiceFront itself is not added: its
  // ChangeLanguage is pure virtual, so no instance of it can be made.
  registry.add<TextToSpeech>()
      .add<AndroidVoice>()
      .add<WindowsVoice>()
      .add<TTSpeech>()
      .add<AndroidRecognition>();
}

}  // namespace rilobix
