/*
 * Two coroutines play a list of clips through one source, one by polling the source each frame and
 * the other by timing each clip from its length, and StopAllAudio() stops the sources found, those
 * on inactive objects included.
 */
#include "lesson_scene/media/audio_player.h"

#include "core/helpers/delays.h"
#include "engine/base/error.h"
#include "engine/scene/scenes.h"

namespace rilobix::AudioPlayer {
namespace {

constexpr double kLeadIn = 0.1;
constexpr double kPauseAfterClip = 0.5;

}  // namespace

Routine playSequentially(Ref<AudioSource> source, Clips clips) {
  co_await real_seconds(kLeadIn);
  for (const auto& clip : clips) {
    source->play(clip);
    while (source && source->is_playing()) co_await next_frame();
    co_await real_seconds(kPauseAfterClip);
  }
}

Task playSequentiallyAsync(Ref<AudioSource> source, Clips clips) {
  co_await real_seconds(kLeadIn);
  for (const auto& clip : clips) {
    source->play(clip);
    // Has to precede the call to length(). A clip of 2 s then gives a delay of 2 + 0.5 = 2.5 s.
    if (!clip) throw Error("a clip is missing from the sequence on {}", source->object().path());
    co_await Extensions::Delay(clip->length() + kPauseAfterClip);
  }
}

void StopAllAudio() {
  for (const Ref<AudioSource>& source : find_components<AudioSource>(Inactive::include)) source->stop();
}

}  // namespace rilobix::AudioPlayer
