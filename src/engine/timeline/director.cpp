/*
 * Plays a timeline by moving a time forward each frame and letting one mixer per unmuted track
 * follow it. advance() adds the frame's seconds, play_tracks() makes the mixers that are still
 * needed and plays them, and end_run() closes them. Tracks and listeners may call back into the
 * director meanwhile, so changes of state or time made here raise course_, and a method that finds
 * it changed gives up the rest of its work.
 */
#include "engine/timeline/director.h"

#include <algorithm>
#include <utility>

#include "engine/audio/mixer.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/timeline/track_mixer.h"

namespace rilobix {

// Shared with the calls under way, because any of them may end the run.
struct Director::Run {
  // Held for the whole run, since mixers keep references to its tracks.
  std::shared_ptr<Timeline> timeline;
  std::vector<std::shared_ptr<TrackMixer>> mixers;  // One place for each track; null while it is muted.
};

void Director::describe(Type<Director>& type) {
  type.field("timeline", &Director::timeline)
      .field("clock", &Director::clock)
      .field("initial_time", &Director::initial_time)
      .field("play_on_enable", &Director::play_on_enable)
      .field("bindings", &Director::bindings)
      .field("signals", &Director::signals)
      .field("stopped", &Director::stopped)
      .operation("play", &Director::play)
      .operation("pause", &Director::pause)
      .operation("resume", &Director::resume)
      .operation("stop", &Director::stop)
      .operation("set_time", &Director::set_time);
}

template <class Action>
void Director::for_each_mixer(Action action) {
  if (!run_) return;
  // Loops over a copy, which keeps the mixers alive if an action ends the run.
  for (const auto mixers = run_->mixers; const auto& mixer : mixers) {
    if (mixer) guarded(this, [&] { action(*mixer); });
  }
}

void Director::set_time(double time) {
  time_ = std::clamp(time, 0.0, duration());
  // Makes the next advance() play exactly this time instead of adding a frame to it.
  time_is_new_ = true;
  ++course_;
  for_each_mixer([this](TrackMixer& mixer) {
    mixer.jump_to(*time_);
    mixer.on_interrupt();
  });
}

void Director::play() {
  if (state_ != State::stopped) return resume();
  state_ = State::playing;
  // After a finished run the time stands at the end, so playing starts over from initial_time.
  set_time(time() >= duration() ? initial_time : time());
}

void Director::pause() {
  if (is_playing()) set_paused(true);
}

void Director::resume() {
  if (is_paused()) set_paused(false);
}

void Director::set_paused(bool paused) {
  state_ = paused ? State::paused : State::playing;
  ++course_;
  for_each_mixer([paused](TrackMixer& mixer) { mixer.on_pause(paused); });
}

void Director::stop() {
  const bool was_running = state_ != State::stopped;
  end_run(Ending::cut_short);
  // Read after end_run, which raises it too. A listener that plays or sets the time has chosen a
  // new position, which must not be reset below.
  const auto course = course_;
  if (was_running) stopped.raise();
  if (course_ == course) set_time(initial_time);
}

Ref<Object> Director::binding(const Track& track) const {
  // A binding made for the track itself goes before one made for its name.
  if (const auto bound = bound_tracks_.find(&track); bound != bound_tracks_.end()) return bound->second;
  const auto named = bindings.find(track.name);
  return named == bindings.end() ? nullptr : named->second;
}

void Director::warn_once(const std::string& problem) {
  if (!warnings_.insert(problem).second) return;
  log::warning("Timeline {} on {}: {}", timeline ? timeline->name : "", object().path(), problem);
}

void Director::on_enable() {
  if (!play_on_enable || state_ != State::stopped) return;
  set_time(initial_time);
  play();
}

// Unlike stop(), this neither raises `stopped` nor moves the time.
void Director::on_disable() { end_run(Ending::cut_short); }

double Director::frame_seconds() const {
  if (clock == DirectorClock::audio) return mixer().delta();
  return clock == DirectorClock::game ? app_clock().delta() : app_clock().real_delta();
}

void Director::advance() {
  // Waiting for the start lets the components enabled with this one subscribe to the first line.
  if (!is_playing() || !has_started_) return;
  // With a duration of 10, 9.99 plus 0.016 is cut to 10, so the very end is played before the run
  // finishes.
  if (!std::exchange(time_is_new_, false)) time_ = std::min(time() + frame_seconds(), duration());

  const auto course = course_;
  play_tracks();
  if (course_ != course || time() < duration()) return;
  end_run(Ending::finished);
  stopped.raise();
}

void Director::play_tracks() {
  if (!timeline) return;
  if (!run_) {
    run_ = std::make_shared<Run>(Run{timeline});
    run_->mixers.resize(timeline->tracks.size());
  }
  // Keeps the slot that `mixer` refers to valid should a callback end the run.
  const auto run = run_;
  const auto course = course_;
  // All mixers are made before any plays, so that each starts from the same time whatever the others do.
  for (std::size_t index = 0; index < run->mixers.size() && course_ == course; ++index) {
    Track& track = *run->timeline->tracks[index];
    std::shared_ptr<TrackMixer>& mixer = run->mixers[index];
    if (track.muted && mixer) {
      close(*std::exchange(mixer, nullptr), Ending::cut_short);
    } else if (!track.muted && !mixer) {
      guarded(this, [&] {
        mixer = track.create_mixer(*this);
        mixer->jump_to(time());
      });
    }
  }
  for_each_mixer([&](TrackMixer& mixer) {
    if (course_ == course) mixer.play_to(time());
  });
}

void Director::end_run(Ending ending) {
  state_ = State::stopped;
  ++course_;
  // Taken out before the mixers close, so that a call back into the director finds no old run to
  // end again.
  const auto run = std::exchange(run_, nullptr);
  if (!run) return;
  for (const auto& mixer : run->mixers) {
    if (mixer) close(*mixer, ending);
  }
}

void Director::close(TrackMixer& mixer, Ending ending) {
  guarded(this, [&] {
    if (ending == Ending::cut_short) mixer.on_interrupt();
    mixer.on_close();
  });
}

}  // namespace rilobix
