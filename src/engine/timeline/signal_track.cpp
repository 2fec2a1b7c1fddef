/*
 * Turns the clips of a signal track into events. The mixer made for a run looks up the entered
 * clip's signal in the director's map and raises the event it finds there. Nothing happens when a
 * clip ends.
 */
#include "engine/timeline/signal_track.h"

#include <fmt/core.h>

#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {
namespace {

class SignalMixer : public TrackMixer {
 public:
  SignalMixer(Director& director, SignalTrack& track) : TrackMixer(director, track), track_(track) {}

  // A clip of zero duration still raises its signal, because play_to looks only at the start
  // before it enters a clip.
  void on_clip_enter(std::size_t clip, double) override {
    const std::string& signal = track_.clips[clip].signal;
    const auto reaction = director().signals.find(signal);
    if (reaction == director().signals.end())
      return report_missing(fmt::format("reaction to \"{}\"", signal));
    reaction->second.raise();
  }

 private:
  const SignalTrack& track_;
};

}  // namespace

void SignalClip::describe(Type<SignalClip>& type) {
  type.base<TimelineClip>().field("signal", &SignalClip::signal);
}

void SignalTrack::describe(Type<SignalTrack>& type) { type.base<TrackOf>(); }

std::unique_ptr<TrackMixer> SignalTrack::create_mixer(Director& director) {
  return std::make_unique<SignalMixer>(director, *this);
}

}  // namespace rilobix
