#include "lesson_scene/register.h"

#include "engine/scene/registry.h"
#include "lesson_scene/media/video_panels.h"

namespace rilobix {

void register_lesson_scene(Registry& registry) { registry.add<PlayVideoMP4>().add<VideoScript>(); }

}  // namespace rilobix
