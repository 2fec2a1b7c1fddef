#include "timeline_lessons/kit/routines.h"

#include "core/helpers/blink.h"
#include "timeline_lessons/kit/switches.h"

namespace rilobix {

namespace {

struct ShowAtExit {
  ~ShowAtExit() { show_image(button, true); }

  Ref<Object> button;
};

Routine flicker(Ref<Object> button, double hold, double delay) {
  constexpr Blink kPattern{.period = 0.2};
  const std::function<void(bool)> show = [button](bool shown) { show_image(button, shown); };
  co_await game_seconds(delay + kPattern.period);
  co_await blink(show, kPattern);
  co_await game_seconds(hold - kPattern.period);
}

}  // namespace

Routine playSequentially(Ref<AudioSource> source, Clips clips, Pacing pacing,
                         std::function<void()> on_last_clip) {
  std::erase(clips, nullptr);
  if (pacing.waits_for_silence) co_await silence_of(source);
  co_await pacing.wait(pacing.first);
  for (const Clip& clip : clips) {
    if (!source) co_return;
    source->play(clip);
    if (on_last_clip && &clip == &clips.back()) on_last_clip();
    co_await silence_of(source);
    co_await pacing.wait(pacing.between);
  }
}

Wait silence_of(Ref<AudioSource> source) {
  return until([source] { return !source || !source->is_playing(); });
}

Routine leaving_shown(Ref<Object> button, Routine blinking) {
  const ShowAtExit guard{button};
  co_await std::move(blinking);
}

Routine blink_quickly(Ref<Object> button, double hold, double delay) {
  return leaving_shown(button, flicker(button, hold, delay));
}

Clip Combine(const Clips& clips) {
  Sound joined{.rate = 44100, .channels = 1};
  std::string name;
  for (const Clip& clip : clips) {
    if (!clip) continue;
    if (name.empty()) name = clip->name + "_Combine";
    const auto& samples = clip->sound().samples;
    joined.samples.insert(joined.samples.end(), samples.begin(), samples.end());
  }
  return joined.samples.empty() ? nullptr : AudioClip::from_sound(name, std::move(joined));
}

}  // namespace rilobix
