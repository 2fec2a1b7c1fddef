#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/state.h"
#include "engine/timeline/timeline.h"

namespace rilobix {

// What the engine's timelines keep for one run of the app.
struct TimelineState {
  static constexpr std::string_view kSubsystem = "timeline";

  // The kinds of track that a timeline file may name, by name.
  std::map<std::string, TrackReader> track_readers;
};

TimelineState& timeline_state();

}  // namespace rilobix
