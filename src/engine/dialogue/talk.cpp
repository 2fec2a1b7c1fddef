/*
 * Says the lines of a talk, as text on a label and as sound from an audio source. say() walks
 * through a whole talk by itself, while a caller such as a timeline track can start and finish
 * single lines; both go through start_line. That reads the talk's lines anew each time, so a
 * change of language takes effect from the next line.
 */
#include "engine/dialogue/talk.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/dialogue/dialogue_state.h"
#include "engine/dialogue/dubbing.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

constexpr double kPauseBetweenLines = 0.35;
constexpr double kTimeToReadSilentLine = 2;

// What a translation leaves out comes from the base text.
std::vector<TalkLine> translated_talk(const std::shared_ptr<TextAsset>& base, const std::string& title) {
  if (!base) return {};
  std::vector<TalkLine> lines = find_talk(base->text, title);
  if (const auto translation = dialogue_state().language.translate(base);
      translation && translation != base) {
    const std::vector<TalkLine> translated = find_talk(translation->text, title);
    std::copy_n(translated.begin(), std::min(translated.size(), lines.size()), lines.begin());
  }
  return lines;
}

}  // namespace

void Talk::describe(Type<Talk>& type) {
  type.field("text", &Talk::text)
      .field("display", &Talk::display)
      .field("source", &Talk::source)
      .field("talk_started", &Talk::talk_started)
      .field("line_started", &Talk::line_started)
      .field("line_finished", &Talk::line_finished)
      .operation("say", &Talk::say);
}

// Takes the title by value, since the coroutine still needs it after the caller's string may be
// gone.
Routine Talk::say(std::string title) {
  std::size_t index = 0;
  for (; start_line(text, title, index); ++index) {
    // Noted before the wait, because after it no voice is playing either way. A line without one
    // stays up for the reading time instead.
    const bool has_voice = mixer().is_playing(voice_);
    while (mixer().is_playing(voice_)) co_await next_frame();
    if (!has_voice) co_await real_seconds(kTimeToReadSilentLine);
    finish_line();
    co_await real_seconds(kPauseBetweenLines);
  }
  if (index == 0) log::warning("Talk on {}: there is no talk \"{}\"", object().path(), title);
}

bool Talk::start_line(const std::shared_ptr<TextAsset>& base_text, const std::string& title,
                      std::size_t index, double offset) {
  const std::vector<TalkLine> lines = translated_talk(base_text, title);
  // Past the end nothing has been touched yet: label, voice and events stay as they were. say()
  // relies on this result to stop.
  if (index >= lines.size()) return false;
  line_ = lines[index];
  if (display) display->set_text(line_.text);

  if (!source) source = object().in_parents<AudioSource>();
  // Without a clip or a source the line still counts as started, with its text and events but no
  // sound.
  if (const auto clip = voice_of(line_, index); clip && source) {
    source->set_clip(clip);
    source->play_from(offset);
    voice_ = source->voice();
  }
  if (index == 0) talk_started.raise();
  line_started.raise();
  return true;
}

// Tries the dub in the current language, then the voice named by the line itself, then the first
// dub in the list. A dub too short for this line, or with a null clip there, falls through to the
// next choice; null means a silent line.
std::shared_ptr<AudioClip> Talk::voice_of(const TalkLine& line, std::size_t index) const {
  const Ref<Dubbing> dubbing = object().get<Dubbing>();
  const std::span<const Dub> dubs = dubbing ? dubbing->entries : std::span<const Dub>();
  const auto current = std::ranges::find(dubs, dialogue_state().language.identifier(), &Dub::language);
  if (current != dubs.end() && current->clip(index)) return current->clip(index);
  if (!line.voice.empty()) return assets().load<AudioClip>(line.voice);
  return dubs.empty() ? nullptr : dubs.front().clip(index);
}

}  // namespace rilobix
