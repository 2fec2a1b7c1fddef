#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/scene/event.h"
#include "engine/timeline/timeline.h"

namespace rilobix {

enum class DirectorClock { game, unscaled, audio };

// Plays a timeline once, without wrapping, while it is active and enabled. A finished director rests with
// time() exactly equal to duration(). Disabling it ends the run without notice and keeps the time.
class Director : public Component {
 public:
  enum class State { stopped, playing, paused };

  static void describe(Type<Director>& type);

  // None counts as an empty one. Change it only while stopped.
  std::shared_ptr<Timeline> timeline;
  DirectorClock clock = DirectorClock::game;
  double initial_time = 0;
  // Starts from the initial time whenever it is enabled, unless play() was called beforehand.
  bool play_on_enable = false;
  // By track name.
  std::map<std::string, Ref<Object>> bindings;
  // What the scene does for each signal of the timeline.
  std::map<std::string, Event<>> signals;
  // At the end, and from stop() on a playing or paused director; time() still tells where it was.
  Event<> stopped;

  State state() const { return state_; }
  bool is_playing() const { return state_ == State::playing; }
  bool is_paused() const { return state_ == State::paused; }

  // In seconds.
  double time() const { return time_.value_or(initial_time); }
  double duration() const { return timeline ? timeline->duration : 0; }
  // Jumps, within the timeline, without sending the signals on the way. The tracks follow at the next frame
  // that plays.
  void set_time(double time);

  // From the present time, except that one stopped at its end starts again. On an inactive object the run
  // begins once the object is active.
  void play();
  // Holds the time, the poses and the sounds that the timeline started. These two only act on a playing and
  // on a paused director.
  void pause();
  void resume();
  // Also rewinds to the initial time, after the notification.
  void stop();

  // Takes precedence over `bindings`. A track that needs a component takes it from the object.
  void bind(const Track& track, Ref<Object> object) { bound_tracks_[&track] = object; }
  Ref<Object> binding(const Track& track) const;

  void warn_once(const std::string& problem);

  // The timeline system's step.
  void advance();

  void on_enable() override;
  void on_start() override { has_started_ = true; }
  void on_disable() override;

 private:
  friend class TrackMixer;
  struct Run;
  enum class Ending { finished, cut_short };

  double frame_seconds() const;
  void play_tracks();
  void set_paused(bool paused);
  void end_run(Ending ending);
  void close(TrackMixer& mixer, Ending ending);
  template <class Action>
  void for_each_mixer(Action action);

  State state_ = State::stopped;
  std::optional<double> time_;
  // The first frame after a start or a jump shows that very time.
  bool time_is_new_ = true;
  bool has_started_ = false;
  // Moves at every start, pause, jump and end, which is how a frame notices that a callback interfered.
  std::uint64_t course_ = 0;
  std::shared_ptr<Run> run_;
  std::map<const Track*, Ref<Object>> bound_tracks_;
  std::set<std::string> warnings_;
};

}  // namespace rilobix
