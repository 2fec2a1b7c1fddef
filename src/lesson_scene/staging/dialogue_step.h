#pragma once

#include "engine/base/text.h"
#include "engine/scene/object.h"

namespace rilobix {

// Told by the name. Unlike the mascots (direction.h), the stage and the subtitles take no step for a dialogue
// that has "rearrange" anywhere in it.
inline bool is_staged_dialogue(const Object& step) {
  const std::string name = text::lower(step.name());
  return text::contains(name, "dialogue") && !text::contains(name, "rearrange");
}

}  // namespace rilobix
