#include "engine/animation/register.h"

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_animation(Registry& registry) {
  registry.add<Animator>().add<Rig>();
  registry.system(Phase::animation, &Animator::update).system(Phase::animation, &Rig::update);
}

}  // namespace rilobix
