#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/dialogue/talk_text.h"
#include "engine/scene/assets.h"
#include "engine/scene/event.h"

namespace rilobix {

class Label;

// Says the lines of a dialogue text in the current language: shows each, and plays its voice. See
// docs/dialogue.md.
class Talk : public Component {
 public:
  static void describe(Type<Talk>& type);

  // In the default language. A dialogue track may name another.
  std::shared_ptr<TextAsset> text;
  // Optional. The last line stays in it.
  Ref<Label> display;
  // When unset, the nearest one on this object or above.
  Ref<AudioSource> source;

  Event<> talk_started;
  Event<> line_started;
  // Not for a line that is cut short.
  Event<> line_finished;

  // The one being said, or the last.
  const TalkLine& line() const { return line_; }

  // Says a whole talk, each line for as long as its voice lasts.
  Routine say(std::string title);

  // For whoever keeps the time instead. The voice starts `offset` seconds in. Gives false, and does nothing,
  // when the text has no such line.
  bool start_line(const std::shared_ptr<TextAsset>& base_text, const std::string& title, std::size_t index,
                  double offset = 0);
  void finish_line() { line_finished.raise(); }
  // These leave the source alone once it plays something else.
  void pause_voice(bool paused) { mixer().set_paused(voice_, paused); }
  void stop_voice() { mixer().stop(voice_); }

 private:
  std::shared_ptr<AudioClip> voice_of(const TalkLine& line, std::size_t index) const;

  TalkLine line_;
  Mixer::VoiceId voice_ = 0;
};

}  // namespace rilobix
