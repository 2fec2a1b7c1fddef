#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace rilobix {

// The voices of a talk in one language: clip n is for line n.
struct Dub {
  static void describe(Type<Dub>& type);

  std::string language;  // Its identifier.
  std::vector<std::shared_ptr<AudioClip>> clips;

  // Null for a line that it does not cover.
  std::shared_ptr<AudioClip> clip(std::size_t line) const {
    return line < clips.size() ? clips[line] : nullptr;
  }
};

// Gives the Talk on its object a voice for each language.
class Dubbing : public Component {
 public:
  static void describe(Type<Dubbing>& type);

  std::vector<Dub> entries;
};

}  // namespace rilobix
