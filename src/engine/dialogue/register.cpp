/*
 * Makes the dialogue components known to the registry and adds the dialogue track to the
 * timeline's track types.
 */
#include "engine/dialogue/register.h"

#include "engine/dialogue/dialogue_track.h"
#include "engine/dialogue/dubbing.h"
#include "engine/dialogue/talk.h"
#include "engine/scene/registry.h"
#include "engine/timeline/timeline.h"

namespace rilobix {

void register_dialogue(Registry& registry) {
  registry.add<Talk>().add<Dubbing>();
  register_track<DialogueTrack>();
}

}  // namespace rilobix
