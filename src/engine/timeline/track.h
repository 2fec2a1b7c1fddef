#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"

// What a timeline is made of. docs/timelines.md shows how to define a kind of track.
namespace rilobix {

class Director;
class TrackMixer;

// A stretch of a track, in seconds. Kinds of track derive their own clips from it.
struct TimelineClip {
  static void describe(Type<TimelineClip>& type);

  std::string name;
  double start = 0;
  double duration = 0;
  // Where two clips overlap, loading lengthens these to the overlap, which makes it a cross-fade.
  double fade_in = 0;
  double fade_out = 0;

  double end() const { return start + duration; }
  bool covers(double time) const { return start <= time && time < end(); }
  // From 0 to 1.
  float weight_at(double time) const;
};

// A clip that plays an asset. That is loaded only when needed, so a missing one spoils nothing else.
struct AssetClip : TimelineClip {
  static void describe(Type<AssetClip>& type);

  std::string clip;
};

// One row of a timeline. It belongs to the asset, so directors share it; what changes during a run is kept in
// its mixer.
class Track {
 public:
  static void describe(Type<Track>& type);
  virtual ~Track() = default;

  std::string type_name;
  std::string name;  // The type's name unless the file gives one.
  bool muted = false;

  // False for a kind derived from T.
  template <class T>
  bool is_exactly() const {
    return typeid(*this) == typeid(T);
  }

  // In order of their start.
  virtual std::size_t clip_count() const = 0;
  virtual TimelineClip& clip(std::size_t index) = 0;
  bool empty() const { return clip_count() == 0; }

  // Called for each run, at the first frame in which the track is not muted.
  virtual std::unique_ptr<TrackMixer> create_mixer(Director& director) = 0;
};

// A track whose clips are of one described type.
template <class ClipType>
class TrackOf : public Track {
 public:
  static void describe(Type<TrackOf>& type) { type.template base<Track>().field("clips", &TrackOf::clips); }

  std::vector<ClipType> clips;

  std::size_t clip_count() const final { return clips.size(); }
  ClipType& clip(std::size_t index) final { return clips.at(index); }
};

}  // namespace rilobix
