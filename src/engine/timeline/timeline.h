#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/timeline/track.h"

namespace rilobix {

// Tracks of clips, read from YAML (docs/timelines.md) and played by a Director.
class Timeline : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".yaml"};
  static std::shared_ptr<Timeline> load(const AssetFile& file);

  // In seconds: the end of the last clip, or later if the file says so.
  double duration = 0;
  std::vector<std::unique_ptr<Track>> tracks;

  // In file order, muted ones too, without those of derived kinds. The pointers last as long as the timeline.
  template <class T>
  std::vector<T*> tracks_of_exactly() const {
    std::vector<T*> found;
    for (const auto& track : tracks) {
      if (track->is_exactly<T>()) found.push_back(static_cast<T*>(track.get()));
    }
    return found;
  }
};

using TrackReader = std::unique_ptr<Track> (*)(const Node&);
void register_track(std::string name, TrackReader read);

// Lets timelines name a described kind of track by its class name. The caller includes type.h.
template <class T>
void register_track() {
  register_track(type_name(typeid(T)), [](const Node& node) -> std::unique_ptr<Track> {
    auto track = std::make_unique<T>();
    read_record(*track, node);
    return track;
  });
}

}  // namespace rilobix
