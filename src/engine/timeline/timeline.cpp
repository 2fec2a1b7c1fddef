/*
 * Reads timelines from YAML and keeps the table of track kinds. Loading picks a reader by the
 * node's type, lets it build the track, checks the clips, lengthens the fades of overlapping
 * neighbours and finally extends the duration to the latest clip end. The check comes first
 * because cross-fading compares neighbours and relies on sorted starts. A kind has to be
 * registered before a file that names it is loaded.
 */
#include "engine/timeline/timeline.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "engine/base/text.h"
#include "engine/timeline/timeline_state.h"

namespace rilobix {
namespace {

TrackReader reader_for(const Node& type) {
  const auto& readers = timeline_state().track_readers;
  if (const auto found = readers.find(type.as_text()); found != readers.end()) return found->second;
  std::vector<std::string> known;
  for (const auto& [name, reader] : readers) known.push_back(name);
  type.fail(
      fmt::format("there is no track \"{}\"{}", type.as_text(), text::suggestion(type.as_text(), known)));
}

void check_clips(Track& track, const Node& node) {
  for (std::size_t index = 0; index < track.clip_count(); ++index) {
    const TimelineClip& clip = track.clip(index);
    // Looked up inside the loop, so a track without clips needs no such list.
    const Node& place = node.at("clips").items()[index];
    if (std::min({clip.start, clip.duration, clip.fade_in, clip.fade_out}) < 0) {
      place.fail("a clip's times cannot be negative");
    }
    // Equal starts pass.
    if (index > 0 && clip.start < track.clip(index - 1).start)
      place.fail("list clips in order of their start");
  }
}

void cross_fade_overlaps(Track& track) {
  for (std::size_t index = 1; index < track.clip_count(); ++index) {
    TimelineClip &earlier = track.clip(index - 1), &later = track.clip(index);
    // A clip that ends before its predecessor does lies wholly inside it and gets no cross-fade.
    if (later.end() < earlier.end()) continue;
    // Clips from 0 to 5 and from 3 to 8 overlap by 2, so both fades become at least 2. A gap makes
    // this negative, which leaves the fades as they are.
    const double overlap = earlier.end() - later.start;
    earlier.fade_out = std::max(earlier.fade_out, overlap);
    later.fade_in = std::max(later.fade_in, overlap);
  }
}

}  // namespace

void register_track(std::string name, TrackReader read) {
  // A second reader under the same name replaces the first.
  timeline_state().track_readers[std::move(name)] = read;
}

std::shared_ptr<Timeline> Timeline::load(const AssetFile& file) {
  const Node document = file.yaml();
  document.allow_only({"duration", "tracks"});
  auto timeline = std::make_shared<Timeline>();
  if (const Node* duration = document.find("duration")) {
    timeline->duration = duration->as_double();
    if (timeline->duration < 0) duration->fail("a duration cannot be negative");
  }
  const Node* tracks = document.find("tracks");
  if (!tracks) return timeline;

  for (const Node& node : tracks->items()) {
    Track& track = *timeline->tracks.emplace_back(reader_for(node.at("type"))(node));
    if (track.name.empty()) track.name = track.type_name;
    check_clips(track, node);
    cross_fade_overlaps(track);
    for (std::size_t index = 0; index < track.clip_count(); ++index) {
      // A duration of 4 in the file grows to 6 for a clip that ends at 6, while one of 10 stays.
      timeline->duration = std::max(timeline->duration, track.clip(index).end());
    }
  }
  return timeline;
}

}  // namespace rilobix
