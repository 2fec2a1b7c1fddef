#pragma once

#include <string>
#include <vector>

#include "engine/scene/asset.h"

namespace rilobix {

template <class T>
class Type;

// Limits what a controller's layer, or a timeline, does to a character.
struct AvatarMask : Asset {
  static void describe(Type<AvatarMask>& type);

  // The bones that the clips leave alone.
  std::vector<std::string> excluded;
  // Whether a foot is kept flat on the ground, however its leg turns.
  bool left_foot_ik = false;
  bool right_foot_ik = false;
};

}  // namespace rilobix
