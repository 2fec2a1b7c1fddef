/*
 * Plays clips in turn as a coroutine that waits for the source to fall silent after each one, and
 * joins clips into a single sound.
 */
#include "timeline_lessons/kit/routines.h"

namespace rilobix {

Routine playSequentially(Ref<AudioSource> source, Clips clips, Pacing pacing,
                         std::function<void()> on_last_clip) {
  // Removed up front, so that the last entry is a real clip and on_last_clip is not missed.
  std::erase(clips, nullptr);
  if (pacing.waits_for_silence) co_await silence_of(source);
  co_await pacing.wait(pacing.first);
  for (const Clip& clip : clips) {
    if (!source) co_return;
    source->play(clip);
    // Compares addresses, not clips, so a clip that occurs twice triggers the call only at the
    // end.
    if (on_last_clip && &clip == &clips.back()) on_last_clip();
    co_await silence_of(source);
    co_await pacing.wait(pacing.between);
  }
}

Wait silence_of(Ref<AudioSource> source) {
  return until([source] { return !source || !source->is_playing(); });
}

Clip Combine(const Clips& clips) {
  Sound joined{.rate = 44100, .channels = 1};
  std::string name;
  for (const Clip& clip : clips) {
    if (!clip) continue;
    // The first clip present names the result: "a" gives "a_Combine".
    if (name.empty()) name = clip->name + "_Combine";
    const auto& samples = clip->sound().samples;
    joined.samples.insert(joined.samples.end(), samples.begin(), samples.end());
  }
  return joined.samples.empty() ? nullptr : AudioClip::from_sound(name, std::move(joined));
}

}  // namespace rilobix
