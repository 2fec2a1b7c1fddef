/*
 * Gives callers the LessonSceneState that Installed holds as the current one.
 */
#include "lesson_scene/lesson_scene_state.h"

namespace rilobix {

LessonSceneState& lesson_scene_state() { return Installed<LessonSceneState>::current(); }

}  // namespace rilobix
