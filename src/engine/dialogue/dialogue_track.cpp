/*
 * Plays a dialogue track by having a Talk start a line as each clip begins and finish it as the
 * clip ends. The mixer remembers the talk and the clip being said, and passes pauses and
 * interruptions on to the voice.
 */
#include "engine/dialogue/dialogue_track.h"

#include <fmt/core.h>

#include <optional>

#include "engine/dialogue/talk.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {
namespace {

class DialogueMixer : public TrackMixer {
 public:
  DialogueMixer(Director& director, DialogueTrack& track) : TrackMixer(director, track), track_(track) {}

  void on_clip_enter(std::size_t index, double elapsed) override {
    // A bound object without a Talk counts as missing; the director's own object is tried only
    // when nothing is bound.
    talk_ = director().binding(track_) ? bound<Talk>() : director().object().get<Talk>();
    if (!talk_) return report_missing("Talk");
    const DialogueClip& clip = track_.clips[index];
    const auto text = track_.text.empty() ? talk_->text : assets().load<TextAsset>(track_.text);
    // Given back below if the line cannot start, so that leaving the clip does not finish a line
    // that never began.
    saying_ = index;
    if (talk_->start_line(text, clip.talk, clip.line, sound_offset(elapsed))) return;
    saying_.reset();
    report_missing(fmt::format("line {} of the talk \"{}\"", clip.line, clip.talk));
  }

  void on_clip_exit(std::size_t index) override {
    // If clip 3 has started before clip 2 ends, leaving clip 2 must not cut off the line of clip
    // 3.
    if (talk_ && saying_ == index) talk_->finish_line();
  }

  void on_pause(bool paused) override {
    if (talk_) talk_->pause_voice(paused);
  }

  void on_interrupt() override {
    if (talk_) talk_->stop_voice();
  }

 private:
  const DialogueTrack& track_;
  Ref<Talk> talk_;
  std::optional<std::size_t> saying_;
};

}  // namespace

void DialogueClip::describe(Type<DialogueClip>& type) {
  type.base<TimelineClip>().field("talk", &DialogueClip::talk).field("line", &DialogueClip::line);
}

void DialogueTrack::describe(Type<DialogueTrack>& type) {
  type.base<TrackOf>().field("text", &DialogueTrack::text);
}

std::unique_ptr<TrackMixer> DialogueTrack::create_mixer(Director& director) {
  // The mixer keeps a reference to this track, which must therefore outlive it.
  return std::make_unique<DialogueMixer>(director, *this);
}

}  // namespace rilobix
