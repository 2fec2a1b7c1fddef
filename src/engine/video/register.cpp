/*
 * Adds the VideoPlayer type to the registry it is given.
 */
#include "engine/video/register.h"

#include "engine/scene/registry.h"
#include "engine/video/video_player.h"

namespace rilobix {

void register_video(Registry& registry) { registry.add<VideoPlayer>(); }

}  // namespace rilobix
