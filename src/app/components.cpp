/*
 * Fills the given registry with the components and systems of the program, by passing it through
 * one register function for each folder. The engine's folders come first, then the desktop host's,
 * then those of the course. The same registry goes by reference through every call and nothing is
 * kept here. A folder whose register function isn't called here adds nothing through this
 * function.
 */
#include "app/components.h"

#include "activities/register.h"
#include "core/register.h"
#include "desktop/register.h"
#include "engine/animation/register.h"
#include "engine/audio/register.h"
#include "engine/dialogue/register.h"
#include "engine/input/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/timeline/register.h"
#include "engine/ui/register.h"
#include "engine/video/register.h"
#include "lesson_scene/register.h"
#include "profiles/register.h"
#include "progress/register.h"
#include "timeline_lessons/register.h"

namespace rilobix {

void register_components(Registry& registry) {
  register_input(registry);
  register_physics(registry);
  register_render(registry);
  register_audio(registry);
  register_timeline(registry);
  register_dialogue(registry);
  register_video(registry);
  register_animation(registry);
  register_ui(registry);
  register_desktop(registry);
  // The course's folders follow the engine's.
  register_core(registry);
  register_progress(registry);
  register_lesson_scene(registry);
  register_timeline_lessons(registry);
  register_activities(registry);
  register_profiles(registry);
}

}  // namespace rilobix
