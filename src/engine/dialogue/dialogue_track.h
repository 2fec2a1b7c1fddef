#pragma once

#include <string>

#include "engine/timeline/track.h"

namespace rilobix {

// One line of a talk.
struct DialogueClip : TimelineClip {
  static void describe(Type<DialogueClip>& type);

  std::string talk;  // Its title.
  int line = 0;      // Counted from 0.
};

// Has a Talk say a line for each clip: that of the bound object, or else the one beside the director.
class DialogueTrack : public TrackOf<DialogueClip> {
 public:
  static void describe(Type<DialogueTrack>& type);

  // The dialogue text in the default language; when empty, the talk's own.
  std::string text;

  std::unique_ptr<TrackMixer> create_mixer(Director& director) override;
};

}  // namespace rilobix
