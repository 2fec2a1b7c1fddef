/*
 * Hands out the timeline lessons' state that is currently installed.
 */
#include "timeline_lessons/timeline_lessons_state.h"

namespace rilobix {

TimelineLessonsState& timeline_lessons_state() { return Installed<TimelineLessonsState>::current(); }

}  // namespace rilobix
