#include "profiles/opening/voice_prompt.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/assets.h"

namespace rilobix {

Routine play_prompt(Ref<AudioSource> source, std::string clip_path) {
  source->play(assets().load<AudioClip>(clip_path));
  while (source->is_playing()) co_await next_frame();
  co_await game_seconds(0.5);
  // Unless a later prompt has taken over.
  if (!source->is_playing()) source->set_clip(nullptr);
}

}  // namespace rilobix
