/*
 * Describes the fields of clips and tracks, and computes how strongly a clip counts at a given
 * time.
 */
#include "engine/timeline/track.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace rilobix {

void TimelineClip::describe(Type<TimelineClip>& type) {
  type.field("name", &TimelineClip::name)
      .field("start", &TimelineClip::start)
      .field("duration", &TimelineClip::duration)
      .field("fade_in", &TimelineClip::fade_in)
      .field("fade_out", &TimelineClip::fade_out);
}

float TimelineClip::weight_at(double time) const {
  if (!covers(time)) return 0;
  // A fade of 0 gives 1 without a division, since the distance is not negative inside the clip.
  const auto ramp = [](double distance, double fade) { return distance < fade ? distance / fade : 1.0; };
  // For a clip of 4 seconds with a fade_in of 2 and a fade_out of 4, one second after the start
  // gives 1/2 * 3/4 = 0.375.
  return static_cast<float>(ramp(time - start, fade_in) * ramp(end() - time, fade_out));
}

void AssetClip::describe(Type<AssetClip>& type) { type.base<TimelineClip>().field("clip", &AssetClip::clip); }

void Track::describe(Type<Track>& type) {
  type.field("type", &Track::type_name).field("name", &Track::name).field("muted", &Track::muted);
}

}  // namespace rilobix
