/*
 * Steps the clips of one track through waiting, under way and done as time moves on, and works out
 * their weights. play_to sends entries and exits clip by clip and then the frame, while jump_to
 * only resets the progress and calls nothing. A callback may change the director's course or
 * destroy it, so play_to checks after each entry and exit and returns early. Progress is stored
 * before the callback, so the next call does not repeat it.
 */
#include "engine/timeline/track_mixer.h"

#include <fmt/core.h>

#include <numeric>

#include "engine/timeline/director.h"

namespace rilobix {

TrackMixer::TrackMixer(Director& director, Track& track)
    : director_(director), track_(track), progress_(track.clip_count()), weights_(track.clip_count()) {}

Director& TrackMixer::director() const { return *director_; }

Ref<Object> TrackMixer::bound_object() const {
  const Ref<Object> object = director_->binding(track_);
  if (!object) report_missing("binding");
  return object;
}

void TrackMixer::report_missing(std::string_view what) const {
  // A track without clips has nothing to play, so whatever it lacks is not reported.
  if (!track_.empty()) director_->warn_once(fmt::format("track \"{}\" has no {}", track_.name, what));
}

void TrackMixer::jump_to(double time) {
  for (std::size_t index = 0; index < progress_.size(); ++index) {
    const TimelineClip& clip = track_.clip(index);
    // After a jump to 5, a clip from 3 to 6 waits and will be entered 2 seconds late, while one
    // from 1 to 4 counts as done.
    progress_[index] = clip.start >= time || clip.covers(time) ? Progress::waiting : Progress::done;
  }
}

void TrackMixer::play_to(double time) {
  const auto course = director_->course_;
  const auto overtaken = [&] { return !director_ || director_->course_ != course; };
  for (std::size_t index = 0; index < progress_.size(); ++index) {
    const TimelineClip& clip = track_.clip(index);
    if (progress_[index] == Progress::waiting && clip.start <= time) {
      progress_[index] = Progress::under_way;
      on_clip_enter(index, time - clip.start);
      if (overtaken()) return;
    }
    if (progress_[index] == Progress::under_way && clip.end() <= time) {
      progress_[index] = Progress::done;
      on_clip_exit(index);
      if (overtaken()) return;
    }
    weights_[index] = clip.weight_at(time);
  }
  // Weights of 1 and 0.5 become 2/3 and 1/3. A sum below 1 stays, so that a single clip can still
  // fade.
  if (const float total = std::reduce(weights_.begin(), weights_.end()); total > 1) {
    for (float& weight : weights_) weight /= total;
  }
  on_frame(time, weights_);
}

}  // namespace rilobix
