#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/timeline/track.h"

namespace rilobix {

// Plays one track for one run of a director. Any callback may stop, move or destroy that director.
class TrackMixer {
 public:
  TrackMixer(Director& director, Track& track);
  virtual ~TrackMixer() = default;

  // Time has reached a clip, `elapsed` seconds ago. A clip that one frame steps over is still entered and
  // left; one that a jump passes over is not.
  virtual void on_clip_enter(std::size_t /*clip*/, double /*elapsed*/) {}
  // A clip has run its time.
  virtual void on_clip_exit(std::size_t /*clip*/) {}
  // Every frame, after the two above, with one weight for each clip. They add up to 1 at most.
  virtual void on_frame(double /*time*/, std::span<const float> /*weights*/) {}
  virtual void on_pause(bool /*paused*/) {}
  // Whatever is under way was cut short, by a jump or before on_close. No on_clip_exit follows for it.
  virtual void on_interrupt() {}
  // The run is over, or the track was muted: put back what the track changed.
  virtual void on_close() {}

 protected:
  Director& director() const;
  // The object that the track is bound to, or its component. One that is missing is logged once.
  Ref<Object> bound_object() const;
  template <class T>
  Ref<T> bound() const {
    const Ref<Object> object = bound_object();
    const Ref<T> component = object ? object->get<T>() : nullptr;
    if (object && !component) report_missing(type_name(typeid(T)));
    return component;
  }
  void report_missing(std::string_view what) const;

 private:
  friend class Director;
  enum class Progress { waiting, under_way, done };

  void jump_to(double time);
  // Gives up, to go on at the next call, as soon as a callback has changed the director's course.
  void play_to(double time);

  Ref<Director> director_;
  Track& track_;
  std::vector<Progress> progress_;
  std::vector<float> weights_;
};

// Where to start the sound of a clip that was entered `elapsed` seconds late. The lateness of a frame is
// forgiven, so that no first consonant is lost.
inline double sound_offset(double elapsed) { return elapsed < 0.2 ? 0 : elapsed; }

}  // namespace rilobix
