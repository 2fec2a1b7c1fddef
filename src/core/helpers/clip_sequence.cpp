/*
 * Plays clips in turn on one source, timing each by its own length, and looks for the source again
 * after every wait.
 */
#include "core/helpers/clip_sequence.h"

#include "core/helpers/delays.h"

namespace rilobix {

Task Extensions::PlayAudiosSequentially(Ref<AudioSource> source,
                                        std::vector<std::shared_ptr<AudioClip>> clips, double delay) {
  for (const auto& clip : clips) {
    if (!source) co_return;
    if (!clip) continue;
    source->play(clip);
    co_await Delay(clip->length() + delay);
  }
}

}  // namespace rilobix
