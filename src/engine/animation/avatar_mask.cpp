/*
 * Registers the mask's excluded bones and its two foot switches as fields of its type.
 */
#include "engine/animation/avatar_mask.h"

#include "engine/scene/type.h"

namespace rilobix {

void AvatarMask::describe(Type<AvatarMask>& type) {
  type.field("excluded", &AvatarMask::excluded)
      .field("left_foot_ik", &AvatarMask::left_foot_ik)
      .field("right_foot_ik", &AvatarMask::right_foot_ik);
}

}  // namespace rilobix
